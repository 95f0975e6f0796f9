# tintora_public_headers(TARGET PATH...): the targets that link TARGET include
# what each PATH names (a folder of the source tree, such as core or ui, or
# one file of it, such as ui/layout.h) as "PATH/name.h" or "PATH", and no
# other part of the tree comes with it, so that a file can include only what
# its target links. Each path is reached through a link in the build tree, so
# that each include keeps the path written in the sources.
function(tintora_public_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

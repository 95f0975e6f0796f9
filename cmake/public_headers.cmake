# tintora_public_headers(TARGET FOLDER): the targets that link TARGET include
# the headers of FOLDER (a folder of the source tree, such as core or ui) as
# "FOLDER/name.h", and no other folder of the tree comes with it, so that a
# file can include only what its target links. The folder is reached through
# a link in the build tree, so that each include keeps the path written in
# the sources.
function(tintora_public_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  get_filename_component(link_parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# What every target of the project is built with: warnings, and either the
# sanitizers of a test build or the hardening of a distributed binary. Each
# flag is used only where the compiler and linker take it.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Every library of the project is static and every shared one it links is in
# the system's folders, so no binary needs a run path. Qt's project setup
# would give the installed program $ORIGIN:$ORIGIN/../lib, and the one in the
# build tree as many empty entries (the current folder): the dynamic loader
# would look in those first for every library the program links, a failed
# open for each at every start.
set(CMAKE_SKIP_RPATH ON)

add_library(tintora_sanitizers INTERFACE)
if(TINTORA_SANITIZE OR TINTORA_FUZZ)
  set(sanitizers address,undefined)
  if(TINTORA_FUZZ)
    string(APPEND sanitizers ",fuzzer-no-link")
  endif()
  target_compile_options(tintora_sanitizers INTERFACE
    -fsanitize=${sanitizers} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tintora_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# The usual hardening of a distributed binary: position-independent
# executable, full RELRO, stack protector, stack clash protection, the
# processor's branch protection (-fcf-protection on amd64,
# -mbranch-protection on arm64; each compiler takes only its own), and
# fortified sources in optimised builds.
add_library(tintora_hardening INTERFACE)
if(NOT TINTORA_SANITIZE AND NOT TINTORA_FUZZ)
  foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
    string(MAKE_C_IDENTIFIER "tintora_takes${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
      target_compile_options(tintora_hardening INTERFACE ${flag})
    endif()
  endforeach()
  target_compile_options(tintora_hardening INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=3>)
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" tintora_links_full_relro)
  if(tintora_links_full_relro)
    target_link_options(tintora_hardening INTERFACE "LINKER:-z,relro,-z,now")
  endif()
endif()

# tintora_target(TARGET): the project's warnings and build flags on one of its targets.
function(tintora_target target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
  target_link_libraries(${target} PRIVATE tintora_sanitizers tintora_hardening)
endfunction()

# Reads the index of Qt's faults (ui/qt_faults/qt_faults.json), after
# find_package(Qt6):
# - each guard's option, on by default where the Qt built against is older
#   than the Qt that mends its fault, or where no Qt measured mends it;
# - ui/qt_faults/qt_fault_index.h, in TINTORA_QT_FAULT_INDEX_DIR: each row's
#   first Qt measured and the Qt that mends it, for the check of the Qt the
#   program runs on (ui/qt_faults/qt_fault.h).
set(TINTORA_QT_FAULT_INDEX ${PROJECT_SOURCE_DIR}/ui/qt_faults/qt_faults.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TINTORA_QT_FAULT_INDEX})
file(READ ${TINTORA_QT_FAULT_INDEX} tintora_qt_fault_json)

# "6.4.3" as "QtVersion{6, 4, 3}".
function(tintora_qt_version_literal version out)
  string(REPLACE "." ";" parts "${version}")
  list(LENGTH parts count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "qt_faults.json: '${version}' is not a Qt version of three numbers")
  endif()
  list(JOIN parts ", " numbers)
  set(${out} "QtVersion{${numbers}}" PARENT_SCOPE)
endfunction()

# "frame_callback_guard" as "FrameCallbackGuard".
function(tintora_camel_case name out)
  string(REPLACE "_" ";" words "${name}")
  set(result "")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND result "${first}${rest}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

string(JSON tintora_qt_fault_count LENGTH "${tintora_qt_fault_json}" faults)
math(EXPR tintora_qt_fault_last "${tintora_qt_fault_count} - 1")
set(tintora_qt_fault_rows "")
set(TINTORA_QT_FAULT_GUARDS "")
foreach(index RANGE ${tintora_qt_fault_last})
  string(JSON name GET "${tintora_qt_fault_json}" faults ${index} name)
  string(JSON kind GET "${tintora_qt_fault_json}" faults ${index} kind)
  string(JSON first GET "${tintora_qt_fault_json}" faults ${index} first_measured)
  string(JSON mended_type TYPE "${tintora_qt_fault_json}" faults ${index} mended_in)
  tintora_camel_case(${name} camel)
  tintora_qt_version_literal(${first} first_literal)
  if(mended_type STREQUAL "NULL")
    set(mended "")
    set(mended_literal "std::nullopt")
  else()
    string(JSON mended GET "${tintora_qt_fault_json}" faults ${index} mended_in)
    tintora_qt_version_literal(${mended} mended_literal)
  endif()
  string(APPEND tintora_qt_fault_rows
    "inline constexpr QtFault k${camel}{\"${name}\", ${first_literal}, ${mended_literal}};\n")

  if(kind STREQUAL "guard")
    string(JSON option GET "${tintora_qt_fault_json}" faults ${index} option)
    if(mended STREQUAL "" OR Qt6_VERSION VERSION_LESS mended)
      set(default ON)
      if(mended STREQUAL "")
        set(mended_words "still in the latest Qt measured")
      else()
        set(mended_words "mended in Qt ${mended}")
      endif()
    else()
      set(default OFF)
      set(mended_words "mended in Qt ${mended}, the Qt built against being ${Qt6_VERSION}")
    endif()
    option(${option} "Build the ${name} into the program (ui/qt_faults/qt_faults.json: ${mended_words})" ${default})
    list(APPEND TINTORA_QT_FAULT_GUARDS ${name})
  endif()
endforeach()

set(TINTORA_QT_FAULT_INDEX_DIR ${PROJECT_BINARY_DIR}/qt_fault_index)
file(CONFIGURE OUTPUT ${TINTORA_QT_FAULT_INDEX_DIR}/ui/qt_faults/qt_fault_index.h CONTENT
"// Written by the build from ui/qt_faults/qt_faults.json (cmake/qt_faults.cmake).
#pragma once

#include \"ui/qt_faults/qt_fault.h\"

#include <optional>

namespace tintora::ui::qt_faults {

@tintora_qt_fault_rows@
} // namespace tintora::ui::qt_faults
" @ONLY)

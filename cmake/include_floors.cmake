# Fails when a file under SOURCE_DIR includes a folder its own folder may not
# include.
#   cmake -DSOURCE_DIR=<dir with one folder per part> -P include_floors.cmake
# Each folder names the folders it may include besides itself; "tavui.h",
# the public header, is named like a folder. A folder of the platform is
# platform/<name>. Anything not listed is refused, so a new edge is a
# decision made here, not an accident. No folder may include host/, which
# holds the module's holder: the windows are handed their session instead.

set(ALLOWED_text "")
set(ALLOWED_forms "text")
set(ALLOWED_platform/headless "forms;text")
set(ALLOWED_platform/win32 "forms;text")
set(ALLOWED_settings "text;tavui.h")
set(ALLOWED_module "forms;settings;text;tavui.h")
set(ALLOWED_widgets "forms;tavui.h")
set(ALLOWED_save_files "forms;module;settings;text")
set(ALLOWED_settings_dialog "forms;module;settings;text;widgets;tavui.h")
set(ALLOWED_main_window "forms;module;save_files;settings;settings_dialog;text;tavui.h")
set(ALLOWED_host "main_window;module;settings;text;tavui.h")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The folder an include path or a file path belongs to: its first part, or
# its first two under platform/.
function(folder_of path out)
  if(path MATCHES "^platform/([^/]+)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    string(REGEX MATCH "^[^/]+" first "${path}")
    set(${out} "${first}" PARENT_SCOPE)
  endif()
endfunction()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.c)
set(faults "")
foreach(file IN LISTS files)
  folder_of("${file}" folder)
  if(NOT DEFINED ALLOWED_${folder})
    string(APPEND faults "\n  ${file}: folder ${folder} is not in the list")
    continue()
  endif()
  set(allowed ${ALLOWED_${folder}})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+[\"<](tavui\\.h|[^/\">]+/)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+[\"<]([^\">]+)[\">].*" "\\1" path "${line}")
    if(path STREQUAL "tavui.h")
      set(target "tavui.h")
    else()
      folder_of("${path}" target)
    endif()
    if(target STREQUAL folder)
      continue()
    endif()
    list(FIND allowed "${target}" found)
    if(found EQUAL -1)
      string(APPEND faults "\n  ${file}: ${folder} may not include ${path}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Include graph broken:${faults}")
endif()
list(LENGTH files count)
message(STATUS "Include graph holds for ${count} files")

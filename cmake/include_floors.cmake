# Fails when a folder under SOURCE_DIR includes a folder on a higher floor.
#   cmake -DSOURCE_DIR=<dir with one folder per floor> -P include_floors.cmake
# A file may include its own folder and any folder below it; a folder of
# its own with nested folders (platform/win32) is one floor.

# Lowest floor first.
set(FLOORS
  text          # ANSI code page <-> UTF-8
  forms         # the portable control model and the Platform interface
  platform      # peers and OS services, the scriptable platform
  settings      # the settings model
  module        # the module holder, the callback table, raising events
  widgets       # hotkey box, still-image options dialog
  save_files    # save-file manager, comment editor
  settings_dialog
  main_window
  host          # the C interface: exports, reads and writes, lifecycle
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.c)
set(faults "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND FLOORS "${folder}" own)
  if(own EQUAL -1)
    string(APPEND faults "\n  ${file}: folder ${folder} has no floor")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^/\"]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^/\"]+)/.*" "\\1" target "${line}")
    list(FIND FLOORS "${target}" floor)
    if(floor EQUAL -1)
      string(APPEND faults "\n  ${file}: includes ${target}/, which has no floor")
    elseif(floor GREATER own)
      string(APPEND faults "\n  ${file}: ${folder} includes ${target}/, a floor above it")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Include floors broken:${faults}")
endif()
list(LENGTH files count)
message(STATUS "Include floors hold for ${count} files")

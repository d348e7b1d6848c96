# Run by `cmake --install` (and cpack) after ui.dll is installed: moves its
# debug sections and its symbol table into bin/ui.dll.debug and links the
# two by .gnu_debuglink. --strip-debug alone would leave the symbol table,
# half a megabyte, in the DLL.
# TAVUI_OBJCOPY is set by the install rule before this script.
set(dll "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/ui.dll")
get_filename_component(dir "${dll}" DIRECTORY)
foreach(step "--only-keep-debug;ui.dll;ui.dll.debug" "--strip-all;ui.dll" "--add-gnu-debuglink=ui.dll.debug;ui.dll")
  execute_process(COMMAND ${TAVUI_OBJCOPY} ${step} WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objcopy ${step} failed in ${dir}: ${err}")
  endif()
endforeach()
message(STATUS "Split debug information: ${dir}/ui.dll.debug")

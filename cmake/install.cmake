# The package a host author uses (cmake --install, cpack): the DLL, the
# public header, import libraries for mingw-w64 and for the Visual C++
# linker, the export list, a CMake package giving tavui::ui, the documents.
include(CMakePackageConfigHelpers)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TAVUI_ARCH win64)
  set(TAVUI_DLLTOOL_MACHINE i386:x86-64)
else()
  set(TAVUI_ARCH win32)
  set(TAVUI_DLLTOOL_MACHINE i386)
endif()

target_include_directories(ui INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include>)

install(TARGETS ui EXPORT tavuiTargets RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
# The installed ui.dll goes without its debug sections and symbols (the
# static C++ runtime's make up most of them); they go beside it as
# ui.dll.debug, named by its .gnu_debuglink, so a debugger still reads a
# crash.
if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "no objcopy for ${CMAKE_C_COMPILER}")
endif()
install(CODE "set(TAVUI_OBJCOPY \"${CMAKE_OBJCOPY}\")")
install(SCRIPT cmake/split_debug_info.cmake)
install(FILES include/tavui.h DESTINATION include)
install(FILES src/host/ui.def DESTINATION lib)

# ui.lib: the Visual C++ linker's import library, made from the same export
# list as the DLL (undecorated names, C calling convention).
find_program(TAVUI_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(TAVUI_MSVC_IMPORT_LIB ${PROJECT_BINARY_DIR}/ui.lib)
add_custom_command(OUTPUT ${TAVUI_MSVC_IMPORT_LIB}
  COMMAND ${TAVUI_LLVM_DLLTOOL} -m ${TAVUI_DLLTOOL_MACHINE} -D ui.dll -d ${PROJECT_SOURCE_DIR}/src/host/ui.def
          -l ${TAVUI_MSVC_IMPORT_LIB}
  DEPENDS ${PROJECT_SOURCE_DIR}/src/host/ui.def
  COMMENT "Making ui.lib for the Visual C++ linker")
add_custom_target(ui_msvc_import_lib ALL DEPENDS ${TAVUI_MSVC_IMPORT_LIB})
install(FILES ${TAVUI_MSVC_IMPORT_LIB} DESTINATION lib)

install(EXPORT tavuiTargets NAMESPACE tavui:: DESTINATION lib/cmake/tavui)
configure_package_config_file(cmake/tavuiConfig.cmake.in ${PROJECT_BINARY_DIR}/tavuiConfig.cmake
  INSTALL_DESTINATION lib/cmake/tavui)
# The version check also refuses a package of the other architecture.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tavuiConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tavuiConfig.cmake ${PROJECT_BINARY_DIR}/tavuiConfigVersion.cmake
  DESTINATION lib/cmake/tavui)

install(FILES docs/host-interface.md DESTINATION share/doc/tavui)
# The demo host, a complete host in C, with a CMake project that builds it
# against this package.
install(FILES tools/demo_host/demo_host.c tools/demo_host/CMakeLists.txt DESTINATION share/doc/tavui/examples)
install(FILES docs/package-readme.md DESTINATION share/doc/tavui RENAME README.md)
install(FILES LICENSE DESTINATION share/doc/tavui)

# One zip per architecture: cpack in the build folder, or scripts/package.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tavui)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tavui-${PROJECT_VERSION}-${TAVUI_ARCH})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)

# A host built from outside the source tree against the installed package
# (header, import libraries, CMake package), run under the emulator. The
# shipped demo host shows its main window: it takes the display in turn with
# the tests that give real input.
tavui_windows_test(installed_package_host PLAIN
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DC_COMPILER=${CMAKE_C_COMPILER} -DARCH=${TAVUI_ARCH} -DOBJDUMP=${CMAKE_OBJDUMP}
          -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
          -P ${PROJECT_SOURCE_DIR}/cmake/test_installed_package.cmake)
set_tests_properties(installed_package_host PROPERTIES RESOURCE_LOCK x_display)

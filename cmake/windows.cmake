# Windows build (mingw-w64): ui.dll, the demo host, the Windows tests.
include(CTest)

# The .rc holds the common-controls manifest of the module.
file(GLOB TAVUI_WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp src/platform/win32/*.rc)
add_library(tavui_win32 STATIC ${TAVUI_WIN32_SOURCES})
tavui_target_defaults(tavui_win32)
set(TAVUI_WIN32_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
target_compile_definitions(tavui_win32 PUBLIC ${TAVUI_WIN32_DEFINITIONS})
# uuid ahead of oleacc: the 64-bit oleacc import library offers the
# interface ids as functions (jump stubs); libuuid holds the ids themselves.
set(TAVUI_SYSTEM_LIBS user32 gdi32 comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid oleacc uxtheme winmm imm32)
target_link_libraries(tavui_win32 PUBLIC tavui_core ${TAVUI_SYSTEM_LIBS})

# No mingw runtime DLL next to ui.dll: the C++ runtime goes inside.
set(TAVUI_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

# The DLL is made of the objects themselves so that every export is kept.
# Its entry point and its thread_local storage (src/platform/win32/dll/) are
# in the DLL alone: the entry gives the core the Win32 platform, and the test
# programs keep the runtime's own thread storage.
file(GLOB TAVUI_DLL_SOURCES CONFIGURE_DEPENDS src/platform/win32/dll/*.cpp)
add_library(ui SHARED src/host/ui.def src/host/ui_version.rc ${TAVUI_DLL_SOURCES} $<TARGET_OBJECTS:tavui_core>
            $<TARGET_OBJECTS:tavui_win32>)
set_target_properties(ui PROPERTIES PREFIX "" OUTPUT_NAME ui)
# Its own sources take the defaults privately: the installed target exports
# no include folder of the source tree.
target_compile_options(ui PRIVATE ${TAVUI_WARNINGS})
target_compile_definitions(ui PRIVATE ${TAVUI_WIN32_DEFINITIONS})
target_include_directories(ui PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(ui PRIVATE ${TAVUI_SYSTEM_LIBS})
# Each function and datum in a section of its own, so that the linker drops
# what nothing reaches (about a percent of the DLL).
target_compile_options(tavui_core PRIVATE -ffunction-sections -fdata-sections)
target_compile_options(tavui_win32 PRIVATE -ffunction-sections -fdata-sections)
target_link_options(ui PRIVATE ${TAVUI_STATIC_RUNTIME} -Wl,--enable-stdcall-fixup -Wl,--gc-sections)

# GoogleTest from the Debian source package.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(tavui_windows_exe target)
  tavui_target_defaults(${target})
  target_compile_definitions(${target} PRIVATE ${TAVUI_WIN32_DEFINITIONS})
  target_link_options(${target} PRIVATE ${TAVUI_STATIC_RUNTIME})
endfunction()

# Every Windows test runs through scripts/lib/test_runner.sh, which runs the
# failed tests of a GoogleTest program again (at most twice; it says why) and
# writes what became of each test to test_records/NAME of the build, the
# counts scripts/test sums. The GoogleTest programs share one X display and
# its keyboard focus: CTest runs them one at a time, even with -j.
#   tavui_windows_test(NAME [DPI dpi] [PLAIN] COMMAND command...)
# DPI: run at that system DPI in a copy of the prefix (tests/dpi/run_at_dpi.sh).
# PLAIN: not a GoogleTest program; its exit status is its result (one that
# shows windows takes the display lock itself).
set(TAVUI_TEST_DEADLINE 300)
function(tavui_windows_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PLAIN" "DPI" "COMMAND")
  if(arg_PLAIN)
    set(mode plain)
  else()
    set(mode gtest)
  endif()
  set(command bash ${PROJECT_SOURCE_DIR}/scripts/lib/test_runner.sh --deadline ${TAVUI_TEST_DEADLINE}
              ${CMAKE_BINARY_DIR}/test_records/${name} ${mode} ${arg_COMMAND})
  if(arg_DPI)
    set(command bash ${PROJECT_SOURCE_DIR}/tests/dpi/run_at_dpi.sh ${arg_DPI} ${command})
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # Three runs at most, the reruns of the failed tests being short.
  math(EXPR timeout "${TAVUI_TEST_DEADLINE} * 3 + 60")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  if(NOT arg_PLAIN)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_display)
  endif()
endfunction()

# tavui_gtest(NAME [DPI dpi] TARGET [ARGS...]): a GoogleTest program under the emulator.
function(tavui_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DPI" "")
  list(POP_FRONT arg_UNPARSED_ARGUMENTS target)
  if(arg_DPI)
    set(dpi DPI ${arg_DPI})
  endif()
  tavui_windows_test(${name} ${dpi} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}>
                     ${arg_UNPARSED_ARGUMENTS})
endfunction()

# End-to-end tests: a host that loads ui.dll and drives its real windows.
file(GLOB TAVUI_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
if(TAVUI_E2E_SOURCES)
  add_executable(e2e_tests ${TAVUI_E2E_SOURCES})
  tavui_windows_exe(e2e_tests)
  target_include_directories(e2e_tests PRIVATE include tests/e2e)
  target_link_libraries(e2e_tests PRIVATE gtest gtest_main ${TAVUI_SYSTEM_LIBS} psapi version)
  add_dependencies(e2e_tests ui)
  target_compile_definitions(e2e_tests PRIVATE TAVUI_TEST_CODE_PAGE="932" TAVUI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tavui_gtest(e2e_tests e2e_tests)
  # The screen reader the accessibility cases run beside the host, next to
  # the test program for both architectures: this build's own, and the
  # other one's made by the other compiler, so that a reader of either
  # bitness reads the host.
  set(reader_source ${PROJECT_SOURCE_DIR}/tests/reader/screen_reader.cpp)
  set(reader_libs ole32 oleaut32 uuid oleacc user32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(reader_bits 64)
    set(other_bits 32)
    set(other_cxx i686-w64-mingw32-g++-posix -mincoming-stack-boundary=2)
  else()
    set(reader_bits 32)
    set(other_bits 64)
    set(other_cxx x86_64-w64-mingw32-g++-posix)
  endif()
  add_executable(screen_reader${reader_bits} ${reader_source})
  tavui_windows_exe(screen_reader${reader_bits})
  target_link_options(screen_reader${reader_bits} PRIVATE -municode)
  target_link_libraries(screen_reader${reader_bits} PRIVATE ${reader_libs})
  list(TRANSFORM reader_libs PREPEND -l OUTPUT_VARIABLE reader_link)
  list(TRANSFORM TAVUI_WIN32_DEFINITIONS PREPEND -D OUTPUT_VARIABLE reader_definitions)
  set(other_reader ${CMAKE_BINARY_DIR}/screen_reader${other_bits}.exe)
  add_custom_command(
    OUTPUT ${other_reader}
    COMMAND ${other_cxx} -std=c++20 -O2 ${TAVUI_WARNINGS} ${reader_definitions} -municode ${TAVUI_STATIC_RUNTIME}
            -o ${other_reader} ${reader_source} ${reader_link}
    DEPENDS ${reader_source} ${PROJECT_SOURCE_DIR}/tests/reader/msaa_values.h
    COMMENT "The ${other_bits}-bit screen reader"
    VERBATIM)
  add_custom_target(screen_reader${other_bits} ALL DEPENDS ${other_reader})
  add_dependencies(e2e_tests screen_reader${reader_bits} screen_reader${other_bits})
  # The test program declares no DPI awareness: at 144 DPI it is the host
  # that Windows shows the 96-DPI figures.
  tavui_gtest(e2e_tests_unaware_144 DPI 144 e2e_tests --gtest_filter=UnawareHost.*)
  # The host-text cases again, in a host whose manifest makes UTF-8 its
  # ANSI code page.
  add_executable(e2e_utf8_tests tests/e2e/host_text_test.cpp tests/e2e_utf8/utf8_code_page.rc)
  tavui_windows_exe(e2e_utf8_tests)
  target_include_directories(e2e_utf8_tests PRIVATE include tests/e2e)
  target_compile_definitions(e2e_utf8_tests PRIVATE TAVUI_TEST_CODE_PAGE="utf-8")
  target_link_libraries(e2e_utf8_tests PRIVATE gtest gtest_main ${TAVUI_SYSTEM_LIBS} psapi version)
  add_dependencies(e2e_utf8_tests ui)
  tavui_gtest(e2e_utf8_tests e2e_utf8_tests)
endif()

# Component tests: the module's code linked in, real windows, real input.
file(GLOB TAVUI_COMPONENT_SOURCES CONFIGURE_DEPENDS tests/win32/*.cpp)
if(TAVUI_COMPONENT_SOURCES)
  add_executable(component_tests ${TAVUI_COMPONENT_SOURCES})
  tavui_windows_exe(component_tests)
  target_include_directories(component_tests PRIVATE tests/win32)
  target_link_libraries(component_tests PRIVATE tavui_core tavui_win32 gtest)
  # Resources are not pulled from a static library: the executable gets the
  # module's manifest itself, so its windows have the same classes. It
  # declares itself aware of the DPI per display, as a host built for
  # high-DPI displays does: its runs at other DPIs test the module's scaling,
  # which Windows gives only such a host (one that declares nothing sees 96).
  target_sources(component_tests PRIVATE src/platform/win32/ui_resources.rc tests/dpi/dpi_aware.rc)
  # The tests a test of the same program starts in a process of its own
  # (at another resolution, or as a screen reader) run there, not here.
  tavui_gtest(component_tests component_tests --gtest_filter=-OddDpiChild.*:AccessibilityReader.*)
endif()

# The real windows at high DPI: a test program that declares itself aware of
# the DPI per display, run at the prefix's DPI and, with the component tests
# whose figures follow the DPI, at 144 DPI in a copy of the prefix (the
# popup menus the system draws are left to the 96-DPI run); on its own at
# 120 and 192 DPI.
file(GLOB TAVUI_DPI_SOURCES CONFIGURE_DEPENDS tests/dpi/*.cpp)
if(TAVUI_DPI_SOURCES)
  add_executable(dpi_tests ${TAVUI_DPI_SOURCES} tests/win32/test_main.cpp tests/dpi/dpi_aware.rc
                         src/platform/win32/ui_resources.rc)
  tavui_windows_exe(dpi_tests)
  target_include_directories(dpi_tests PRIVATE tests/win32)
  target_link_libraries(dpi_tests PRIVATE tavui_core tavui_win32 gtest)
  # Up to 192 DPI the settings dialog fits the screen; at 480 (below) it
  # does not, and the tests of scrolling run there alone.
  tavui_gtest(dpi_tests dpi_tests --gtest_filter=-DialogShrunkToTheScreen.*)
  foreach(dpi 120 144 192)
    tavui_gtest(dpi_tests_${dpi} DPI ${dpi} dpi_tests --gtest_filter=-DialogShrunkToTheScreen.*)
  endforeach()
  if(TARGET component_tests)
    tavui_gtest(component_tests_144 DPI 144 component_tests
                "--gtest_filter=MainWindowBars.*:StillImageDialog.LayoutOfTheRealWindowsFollowsTheFontScale:Win32Test.DialogLayoutIsScaledByTheMeasuredDialogFont:SaveFileManagerWindow.TheSetMarkIsScaledWithTheDpi:-MainWindowBars.ClickOnAMenu*")
    tavui_gtest(component_tests_192 DPI 192 component_tests
                "--gtest_filter=SaveFileManagerWindow.TheSetMarkIsScaledWithTheDpi")
  endif()
  # At 480 DPI the settings dialog is far larger than the screen: shrunk to
  # it, it scrolls.
  tavui_gtest(dpi_tests_480 DPI 480 dpi_tests --gtest_filter=DialogShrunkToTheScreen.*)
endif()

file(GLOB TAVUI_DEMO_SOURCES CONFIGURE_DEPENDS tools/demo_host/*.c tools/demo_host/*.cpp)
if(TAVUI_DEMO_SOURCES)
  add_executable(demo_host WIN32 ${TAVUI_DEMO_SOURCES})
  tavui_windows_exe(demo_host)
  target_include_directories(demo_host PRIVATE include)
  target_link_libraries(demo_host PRIVATE ${TAVUI_SYSTEM_LIBS})
  add_dependencies(demo_host ui)
endif()

file(GLOB TAVUI_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
if(TAVUI_BENCH_SOURCES)
  # The dialogs' figures come from the module's code linked in (with its
  # manifest), the main window's from ui.dll itself.
  add_executable(bench_ui ${TAVUI_BENCH_SOURCES} src/platform/win32/ui_resources.rc)
  tavui_windows_exe(bench_ui)
  target_include_directories(bench_ui PRIVATE include)
  target_link_libraries(bench_ui PRIVATE tavui_core tavui_win32 ${TAVUI_SYSTEM_LIBS})
  add_dependencies(bench_ui ui)
endif()

# The public header stays plain C89 for mingw hosts too.
add_library(tavui_header_c89 OBJECT tests/c89/header_c89.c)
target_include_directories(tavui_header_c89 PRIVATE include)
target_compile_options(tavui_header_c89 PRIVATE -std=c89 -pedantic-errors -Wall -Wextra -Werror)

# The widgets on their own for screenshots (scripts/screenshot).
file(GLOB TAVUI_GALLERY_SOURCES CONFIGURE_DEPENDS tools/widgets_gallery/*.cpp)
if(TAVUI_GALLERY_SOURCES)
  add_executable(widgets_gallery ${TAVUI_GALLERY_SOURCES} src/platform/win32/ui_resources.rc)
  tavui_windows_exe(widgets_gallery)
  target_link_libraries(widgets_gallery PRIVATE tavui_core tavui_win32)
endif()

include(cmake/install.cmake)

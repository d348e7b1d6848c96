# Native build: the headless platform and the unit tests.
find_package(Iconv REQUIRED)
find_package(GTest REQUIRED)
include(CTest)

file(GLOB TAVUI_HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/headless/*.cpp)
add_library(tavui_headless STATIC ${TAVUI_HEADLESS_SOURCES})
tavui_target_defaults(tavui_headless)
target_link_libraries(tavui_headless PUBLIC tavui_core Iconv::Iconv)

file(GLOB TAVUI_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${TAVUI_UNIT_SOURCES})
tavui_target_defaults(unit_tests)
target_include_directories(unit_tests PRIVATE tests/unit tests/common)
target_link_libraries(unit_tests PRIVATE tavui_headless GTest::gtest)
# The host-interface document and the public header are read by their test.
target_compile_definitions(unit_tests PRIVATE TAVUI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

# The public header must stay plain C89.
add_library(tavui_header_c89 OBJECT tests/c89/header_c89.c)
target_include_directories(tavui_header_c89 PRIVATE include)
target_compile_options(tavui_header_c89 PRIVATE -std=c89 -pedantic-errors -Wall -Wextra -Werror)

if(TAVUI_FUZZ)
  add_subdirectory(fuzz)
endif()

# Every include under src/ follows the folders' list of what each may
# include; the fixture proves the check refuses an edge that is not listed,
# the public header included where it may not be among them.
add_test(NAME include_floors
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -P ${PROJECT_SOURCE_DIR}/cmake/include_floors.cmake)
add_test(NAME include_floors_refuse_upward
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/tests/floors/upward
          -P ${PROJECT_SOURCE_DIR}/cmake/include_floors.cmake)
set_tests_properties(include_floors_refuse_upward PROPERTIES PASS_REGULAR_EXPRESSION
  "forms/control.h: forms may not include host/exports.h.*forms/public_header.h: forms may not include tavui.h")

# The runner of the Windows tests (scripts/lib/test_runner.sh) against fake
# test programs that pass, fail once, fail always, crash and hang.
add_test(NAME windows_test_runner COMMAND bash ${PROJECT_SOURCE_DIR}/tests/runner/test_runner_test.sh)

# Layout rows bound to a dialog's members: a fixture compiled once per case,
# the good one must compile and each bad one must be refused by its check.
set(TAVUI_ROWS_CHECK "${CMAKE_CXX_COMPILER}" -std=c++20 -fsyntax-only -Wall -Wextra -Werror
    -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/tests/refused_rows/rows.cpp)
add_test(NAME layout_rows_bind COMMAND ${TAVUI_ROWS_CHECK})
foreach(refused
    "MISSING_NAME|no row of this name"
    "REAL_TABLE_MISSING_NAME|no row of this name"
    "WRONG_KIND|the member is not of the class the row makes"
    "BASE_CLASS_MEMBER|the member is not of the class the row makes"
    "PARENT_AFTER|parent is no group box before it"
    "REPEATED_NAME|a row's name is repeated"
    "PARENT_NOT_A_GROUP|parent is no group box before it")
  string(REPLACE "|" ";" refused "${refused}")
  list(GET refused 0 case)
  list(GET refused 1 message)
  string(TOLOWER "${case}" name)
  add_test(NAME layout_rows_refuse_${name} COMMAND ${TAVUI_ROWS_CHECK} -DCASE_${case}=1)
  set_tests_properties(layout_rows_refuse_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endforeach()

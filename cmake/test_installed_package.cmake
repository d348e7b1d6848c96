# Installs a Windows build, builds tests/package/host against the installed
# package in a folder outside the source tree, and runs it; builds the demo
# host from the copy the package ships (share/doc/tavui/examples) and runs
# it for a moment; then links tests/package/msvc_host.c with the Visual
# C++-style linker against ui.lib and runs that too. The installed ui.dll
# must come without debug sections, linked to its ui.dll.debug.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DC_COMPILER=... -DARCH=win32|win64
#         [-DOBJDUMP=...] [-DEMULATOR=wine] -P test_installed_package.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  string(STRIP "${out}" out)
  if(out)
    message(STATUS "${out}")
  endif()
endfunction()

string(RANDOM LENGTH 8 tag)
if(DEFINED ENV{TMPDIR})
  set(work $ENV{TMPDIR}/tavui-package-${ARCH}-${tag})
else()
  set(work /tmp/tavui-package-${ARCH}-${tag})
endif()
set(prefix ${work}/tavui)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(COPY ${SOURCE_DIR}/tests/package/host DESTINATION ${work})
file(COPY ${SOURCE_DIR}/tests/package/msvc_host.c DESTINATION ${work})

# Only the installed header, import library and CMake package are seen.
run(${CMAKE_COMMAND} -S ${work}/host -B ${work}/build -DCMAKE_SYSTEM_NAME=Windows
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${work}/build)
run(${EMULATOR} ${work}/build/package_host.exe)

# The licence goes with the package.
if(NOT EXISTS ${prefix}/share/doc/tavui/LICENSE)
  message(FATAL_ERROR "no share/doc/tavui/LICENSE in the installed package")
endif()

# The shipped DLL: stripped, its debug information beside it.
file(SIZE ${prefix}/bin/ui.dll dll_size)
message(STATUS "installed ui.dll: ${dll_size} bytes")
if(NOT EXISTS ${prefix}/bin/ui.dll.debug)
  message(FATAL_ERROR "no bin/ui.dll.debug beside the installed ui.dll")
endif()
if(OBJDUMP)
  execute_process(COMMAND ${OBJDUMP} -h ${prefix}/bin/ui.dll OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT sections MATCHES "\\.gnu_debuglink" OR sections MATCHES "\\.debug_")
    message(FATAL_ERROR "the installed ui.dll should have a .gnu_debuglink and no .debug_ section:\n${sections}")
  endif()
endif()

# The demo host as a host author gets it: the installed example, built by
# its own CMake project against the installed package, run for a moment.
set(demo ${prefix}/share/doc/tavui/examples)
run(${CMAKE_COMMAND} -S ${demo} -B ${work}/demo -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_C_FLAGS=-Werror")
run(${CMAKE_COMMAND} --build ${work}/demo)
execute_process(COMMAND ${EMULATOR} ${work}/demo/demo_host.exe --exit-after 300 --log log.txt
                WORKING_DIRECTORY ${work}/demo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${work}/demo/log.txt)
  message(FATAL_ERROR "the installed demo host failed (${rc})")
endif()
file(READ ${work}/demo/log.txt demo_log)
if(NOT demo_log MATCHES "host: TAVUI_Term done")
  message(FATAL_ERROR "the installed demo host did not run to its end:\n${demo_log}")
endif()
message(STATUS "installed demo host: built and ran")

# The Visual C++ import library, linked by lld-link with no C runtime.
if(ARCH STREQUAL win64)
  set(triple x86_64-pc-windows-msvc)
  set(machine x64)
else()
  set(triple i686-pc-windows-msvc)
  set(machine x86)
endif()
find_program(CLANG NAMES clang clang-14 REQUIRED)
find_program(LLD_LINK NAMES lld-link lld-link-14 REQUIRED)
file(MAKE_DIRECTORY ${work}/msvc)
run(${CLANG} --target=${triple} -c ${work}/msvc_host.c -I${prefix}/include -o ${work}/msvc_host.obj)
run(${LLD_LINK} /nologo /machine:${machine} /subsystem:console /entry:HostMain /nodefaultlib
    /out:${work}/msvc/msvc_host.exe ${work}/msvc_host.obj ${prefix}/lib/ui.lib)
file(COPY ${prefix}/bin/ui.dll DESTINATION ${work}/msvc)
run(${EMULATOR} ${work}/msvc/msvc_host.exe)
message(STATUS "msvc host: ui.lib resolved every import")

file(REMOVE_RECURSE ${work})

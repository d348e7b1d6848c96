# Installs a Windows build, builds tests/package/host against the installed
# package in a folder outside the source tree, and runs it; then links
# tests/package/msvc_host.c with the Visual C++-style linker against ui.lib
# and runs that too.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DC_COMPILER=... -DARCH=win32|win64
#         [-DEMULATOR=wine] -P test_installed_package.cmake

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

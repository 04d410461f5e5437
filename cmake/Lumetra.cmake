# Build rules shared by every deliverable.
#
# Each library is a DLL. Its export macro <NAME>_API is dllexport while the
# library itself is compiled and dllimport for everything that links it, so a
# header needs no per-library boilerplate.

add_compile_definitions(
  UNICODE _UNICODE
  WINVER=0x0A00 _WIN32_WINNT=0x0A00 NTDDI_VERSION=0x0A000000
  NOMINMAX)
add_compile_options(-Wall -Wextra -Winvalid-pch -Werror=conditionally-supported -Wno-unknown-pragmas -Wno-missing-field-initializers
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-invalid-offsetof>)

# Objects, debug information and __FILE__ name paths relative to the checkout
# and the build folder, so a clone in another folder builds the same bytes and
# finds them in the compiler cache.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
                    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>)

# The GCC runtime is linked into every binary, so they need nothing but Windows.
set(LUMETRA_RUNTIME_LINK
  -static-libgcc -static-libstdc++
  -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic)

# Resource scripts are UTF-8; the scripts say so with #pragma code_page(65001).
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

function(_lumetra_runtime target)
  target_link_options(${target} PRIVATE ${LUMETRA_RUNTIME_LINK})
endfunction()

# Nearly all of a translation unit's time goes into parsing the Windows, COM
# and standard headers under the framework layer. They are parsed once into a
# precompiled header that every library shares, and once more, with
# GoogleTest, for every test program (a header target per kind; the framework
# itself, which exports what the others import, has its own). The headers stay
# included where they are used, so LUMETRA_PCH=OFF builds the same programs,
# only slower; a source file may opt out with SKIP_PRECOMPILE_HEADERS.
option(LUMETRA_PCH "Precompile the shared headers" ON)
set(LUMETRA_PCH_HEADERS
  <windows.h>
  <algorithm> <atomic> <cmath> <cstdint> <cstring> <cwchar> <functional> <limits>
  <map> <memory> <mutex> <set> <stdexcept> <string> <thread> <utility> <vector>
  <framework/framework.h>)

# What remains of a translation unit's time once the headers are precompiled
# is mostly the code and debug information generated for the inline functions
# of the headers, once per unit. Unity builds compile each target's sources in
# batches of eight (cmake/Unity.cmake), so that work is done once per batch: a
# changed file rebuilds its batch. File-local names (static functions,
# anonymous-namespace classes, file-scope using declarations) are therefore
# unique within a target. LUMETRA_UNITY=OFF compiles file by file and builds
# the same programs.
option(LUMETRA_UNITY "Compile each target's sources in batches (unity build)" ON)
# A batch includes its sources, so GCC takes a class that uses its own file's
# anonymous namespace for a header's class that does. Builds without batches
# still give that warning where it is one.
if(LUMETRA_UNITY)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

set(LUMETRA_TEST_DEBUG "" CACHE STRING "Debug information options of the test programs (such as -g1)")

# True when <target> is the framework or links it, directly or through others.
function(_lumetra_uses_framework target result)
  set(found OFF)
  if(target STREQUAL "framework")
    set(found ON)
  elseif(TARGET ${target})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(l ${links})
      if(TARGET ${l})
        _lumetra_uses_framework(${l} sub)
        if(sub)
          set(found ON)
          break()
        endif()
      endif()
    endforeach()
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The target that holds the precompiled header of one kind ("lib" or "test").
function(_lumetra_pch_host kind result)
  set(host lumetra_pch_${kind})
  if(NOT TARGET ${host})
    set(src ${CMAKE_BINARY_DIR}/pch/${host}.cpp)
    file(WRITE ${src} "// Holds the precompiled header that other targets reuse.\n")
    add_library(${host} OBJECT ${src})
    target_link_libraries(${host} PRIVATE framework)
    set(headers ${LUMETRA_PCH_HEADERS})
    if(kind STREQUAL "test")
      target_link_libraries(${host} PRIVATE gtest)
      list(APPEND headers <gtest/gtest.h>)
      # A precompiled header serves only units with its kind of debug information.
      target_compile_options(${host} PRIVATE ${LUMETRA_TEST_DEBUG})
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  set(${result} ${host} PARENT_SCOPE)
endfunction()

function(_lumetra_pch target kind)
  if(NOT LUMETRA_PCH)
    return()
  endif()
  if(target STREQUAL "framework")
    target_precompile_headers(${target} PRIVATE ${LUMETRA_PCH_HEADERS})
    return()
  endif()
  _lumetra_uses_framework(${target} fw)
  if(fw)
    _lumetra_pch_host(${kind} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# lumetra_library(<name> [SOURCES ...] [LINKS ...] [SYSTEM ...])
# Builds src/<name> as <name>.dll. Sources default to every .cpp and .rc in the
# folder. LINKS are other deliverables, SYSTEM are Windows import libraries.
function(lumetra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;SYSTEM" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.rc)
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name}
    PRIVATE "${upper}_API=__declspec(dllexport)" ${upper}_EXPORTS
    INTERFACE "${upper}_API=__declspec(dllimport)")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_SYSTEM})
  # Only what the sources mark for export leaves the DLL (never the runtime).
  target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols)
  _lumetra_runtime(${name})
  _lumetra_pch(${name} lib)
endfunction()

# lumetra_resource_dll(<name> <rc-file>): a DLL that holds nothing but resources.
function(lumetra_resource_dll name rc)
  add_library(${name} SHARED ${rc})
  set_target_properties(${name} PROPERTIES PREFIX "" LINKER_LANGUAGE C)
  target_link_options(${name} PRIVATE -nostdlib -Wl,--entry=0)
endfunction()

# A test program that ends the process in the middle of its tests (an
# ExitProcess(0) deep in library code) leaves with code 0: the run counts only
# when GoogleTest's closing summary is there and no test failed.
function(_lumetra_complete_run test)
  set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "\\[==========\\] [0-9]+ tests? from [0-9]+ test suites? ran"
                       FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
endfunction()

# lumetra_test(<name> [POSTGRES] [X11] [SOURCES ...] [LINKS ...] [SYSTEM ...] [DEPENDS ...])
# One GoogleTest program per deliverable, run once as a whole under Wine.
# Suites whose names end in X11 are window tests that need Wine's X11 driver
# (OpenGL windows): the entry <name> leaves them out, and with X11 the entry
# <name>_x11 runs only them in the X11 lane (scripts/wine-run-x11.sh).
# POSTGRES: the program's tier-2 suites (named "...Postgres") run as a second
# entry <name>_postgres that needs the test run's PostgreSQL cluster (the
# fixture "postgres"); the plain entry leaves them out.
function(lumetra_test name)
  cmake_parse_arguments(ARG "X11;POSTGRES" "" "SOURCES;LINKS;SYSTEM;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.rc)
  endif()
  # Every test program gets the shared entry, the window helpers and the
  # manifest that selects the common controls of version 6.
  add_executable(${name}_tests ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/UiTestHelpers.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/test_manifest.rc)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${ARG_LINKS} ${ARG_SYSTEM} gtest comctl32)
  target_compile_options(${name}_tests PRIVATE ${LUMETRA_TEST_DEBUG})
  _lumetra_runtime(${name}_tests)
  _lumetra_pch(${name}_tests test)
  if(ARG_DEPENDS)
    add_dependencies(${name}_tests ${ARG_DEPENDS})
  endif()
  set(plain_filter --gtest_filter=-*X11.*)
  if(ARG_POSTGRES)
    set(plain_filter --gtest_filter=-*X11.*:*Postgres.*)
  endif()
  add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=0 ${plain_filter}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  # All test programs share one wineserver and so one desktop: a window that
  # one program activates takes the focus from another's, so they run one
  # after the other.
  set_tests_properties(${name} PROPERTIES TIMEOUT 1200 RESOURCE_LOCK desktop)
  _lumetra_complete_run(${name})
  # The X11 lane has a server and a desktop of its own, so its entries may run
  # beside the others, one at a time.
  if(ARG_X11)
    add_test(NAME ${name}_x11
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run-x11.sh $<TARGET_FILE:${name}_tests>
                     --gtest_brief=0 --gtest_filter=*X11.*
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name}_x11 PROPERTIES TIMEOUT 1200 LABELS x11 RESOURCE_LOCK x11desktop
                         ENVIRONMENT LUMETRA_X11_LANE=${CMAKE_BINARY_DIR}/x11-lane)
    _lumetra_complete_run(${name}_x11)
  endif()
  if(ARG_POSTGRES)
    add_test(NAME ${name}_postgres COMMAND ${name}_tests --gtest_brief=0 --gtest_filter=*Postgres.*
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name}_postgres PROPERTIES TIMEOUT 1200 RESOURCE_LOCK desktop
                         FIXTURES_REQUIRED postgres LABELS postgres)
    _lumetra_complete_run(${name}_postgres)
  endif()
endfunction()

# lumetra_bench(<name> SOURCES ... [LINKS ...])
function(lumetra_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;SYSTEM" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE bench_harness ${ARG_LINKS} ${ARG_SYSTEM})
  _lumetra_runtime(bench_${name})
endfunction()

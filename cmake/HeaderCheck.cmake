# header_check: compiles every header alone, syntax only, so that a header
# that does not include what it uses fails. A header below src/ is compiled
# with the include folders and definitions of the library it belongs to; one
# below tests/, fuzz/ or bench/ with those of the programs there: its own
# tree's root, every library, and GoogleTest for the tests. It is its own
# target (not part of "all"): scripts/test.sh builds it. Each header is
# checked again only when it or a header it includes changes.
#
# Included from the top CMakeLists.txt after every target is defined.

set(_header_check_dir ${CMAKE_BINARY_DIR}/header-check)
get_directory_property(_header_check_defs DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_DEFINITIONS)
list(TRANSFORM _header_check_defs PREPEND "-D")

file(GLOB_RECURSE _header_check_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/tests/*.h
     ${PROJECT_SOURCE_DIR}/fuzz/*.h ${PROJECT_SOURCE_DIR}/bench/*.h)

# Every library of src/, for the programs' headers.
set(_header_check_libraries)
foreach(header IN LISTS _header_check_headers)
  if(NOT header MATCHES "^src/(platform/)?([^/]+)/")
    continue()
  endif()
  set(library ${CMAKE_MATCH_2})
  if(TARGET ${library})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "STATIC_LIBRARY")
      list(APPEND _header_check_libraries ${library})
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES _header_check_libraries)

# header_check_<tree>: never built, it only carries the include folders and
# definitions of the programs below tests/, fuzz/ or bench/.
function(_header_check_host tree)
  set(source ${_header_check_dir}/${tree}-host.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Carries the include folders of the headers below ${tree}/.\n")
  add_library(header_check_${tree} OBJECT EXCLUDE_FROM_ALL ${source})
  target_include_directories(header_check_${tree} PRIVATE ${PROJECT_SOURCE_DIR}/${tree})
  target_link_libraries(header_check_${tree} PRIVATE ${_header_check_libraries} ${ARGN})
endfunction()
if(TARGET gtest)
  _header_check_host(tests gtest)
endif()
if(TARGET fuzz_driver)
  _header_check_host(fuzz)
endif()
if(TARGET bench_harness)
  _header_check_host(bench)
endif()

set(_header_check_stamps)
foreach(header IN LISTS _header_check_headers)
  # The library of src/<library>/... or src/platform/<library>/..., or the
  # programs of tests/, fuzz/ or bench/.
  if(header MATCHES "^src/(platform/)?([^/]+)/")
    set(host ${CMAKE_MATCH_2})
  elseif(header MATCHES "^(tests|fuzz|bench)/")
    set(host header_check_${CMAKE_MATCH_1})
  else()
    continue()
  endif()
  if(NOT TARGET ${host})
    continue()
  endif()

  set(unit ${_header_check_dir}/${header}.cpp)
  set(stamp ${_header_check_dir}/${header}.stamp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${PROJECT_SOURCE_DIR}/${header}\"\n")
  set(includes "$<TARGET_PROPERTY:${host},INCLUDE_DIRECTORIES>")
  set(defines "$<TARGET_PROPERTY:${host},COMPILE_DEFINITIONS>")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${_header_check_defs}
            "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
            -MD -MF ${stamp}.d -MT ${stamp} ${unit}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${unit}
    DEPFILE ${stamp}.d
    COMMENT "Header alone: ${header}"
    COMMAND_EXPAND_LISTS VERBATIM)
  list(APPEND _header_check_stamps ${stamp})
endforeach()

add_custom_target(header_check DEPENDS ${_header_check_stamps})

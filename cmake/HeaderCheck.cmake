# header_check: compiles every header below src/ alone, syntax only, with the
# include folders and definitions of the library it belongs to, so that a
# header that does not include what it uses fails. It is its own target (not
# part of "all"): scripts/test.sh builds it. Each header is checked again only
# when it or a header it includes changes.
#
# Included from the top CMakeLists.txt after the libraries are defined.

set(_header_check_dir ${CMAKE_BINARY_DIR}/header-check)
get_directory_property(_header_check_defs DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_DEFINITIONS)
list(TRANSFORM _header_check_defs PREPEND "-D")

file(GLOB_RECURSE _header_check_headers CONFIGURE_DEPENDS
     RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src/*.h)

set(_header_check_stamps)
foreach(header IN LISTS _header_check_headers)
  # The library of src/<library>/... or src/platform/<library>/...
  if(NOT header MATCHES "^src/(platform/)?([^/]+)/")
    continue()
  endif()
  set(library ${CMAKE_MATCH_2})
  if(NOT TARGET ${library})
    continue()
  endif()

  set(unit ${_header_check_dir}/${header}.cpp)
  set(stamp ${_header_check_dir}/${header}.stamp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${PROJECT_SOURCE_DIR}/${header}\"\n")
  set(includes "$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>")
  set(defines "$<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>")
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

# The build's date and revision, made once at configure time into one
# generated header. Both come from the commit that is built: its committer
# date in the compiler's date form ("Sep 25 2024", a day below 10 "Sep  5
# 2024") and its commit count. So every clone of one commit makes the same
# header, byte for byte, and the compiler cache serves its users. Without git
# the configure date stands in and the revision is 0.
set(_lumetra_build_iso "")
set(_lumetra_build_revision 0)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE _lumetra_build_iso OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _git_date_rc ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE _git_count OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _git_count_rc ERROR_QUIET)
  if(NOT _git_date_rc EQUAL 0)
    set(_lumetra_build_iso "")
  endif()
  if(_git_count_rc EQUAL 0 AND _git_count MATCHES "^[0-9]+$")
    set(_lumetra_build_revision ${_git_count})
  endif()
endif()
if(NOT _lumetra_build_iso MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  string(TIMESTAMP _lumetra_build_iso "%Y-%m-%d" UTC)
endif()

string(SUBSTRING ${_lumetra_build_iso} 0 4 _year)
string(SUBSTRING ${_lumetra_build_iso} 5 2 _month)
string(SUBSTRING ${_lumetra_build_iso} 8 2 _day)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_name)
math(EXPR _day "${_day}")
if(_day LESS 10)
  set(_day " ${_day}")
endif()
set(LUMETRA_BUILD_DATE "${_month_name} ${_day} ${_year}")
set(LUMETRA_BUILD_REVISION ${_lumetra_build_revision})

set(LUMETRA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# Written only when its content changes, so that a configure run of the same
# commit compiles nothing again.
file(CONFIGURE OUTPUT ${LUMETRA_GENERATED_DIR}/lumetra/BuildConstants.h CONTENT
"// Generated at configure time from the commit built; do not edit.
#pragma once
#define LUMETRA_BUILD_DATE L\"${LUMETRA_BUILD_DATE}\"
#define LUMETRA_BUILD_REVISION ${LUMETRA_BUILD_REVISION}
" @ONLY)
message(STATUS "Lumetra build ${LUMETRA_BUILD_DATE}, revision ${LUMETRA_BUILD_REVISION}")

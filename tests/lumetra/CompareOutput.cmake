# Runs PROGRAM (through EMULATOR) on the project base file PROJECT and the
# measurement archive ARCHIVE and compares what it prints with the file
# EXPECTED. Line ends are compared as LF, and the
# project's folder is written as "<project>", so the text holds in any clone.
foreach(var PROGRAM PROJECT ARCHIVE EXPECTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareOutput.cmake needs -D${var}=...")
  endif()
endforeach()

# The program is a Windows program: it gets its files as Windows paths.
set(project_arg ${PROJECT})
set(archive_arg ${ARCHIVE})
if(EMULATOR)
  execute_process(COMMAND winepath -w ${PROJECT}
                  OUTPUT_VARIABLE project_arg OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND winepath -w ${ARCHIVE}
                  OUTPUT_VARIABLE archive_arg OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
string(REGEX MATCH "^.*[\\\\/]" project_folder "${project_arg}")

execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${project_arg} ${archive_arg}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result
                TIMEOUT 240)
string(REPLACE "\r\n" "\n" output "${output}")
string(REPLACE "${project_folder}" "<project>\\" output "${output}")
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" expected "${expected}")

if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
  message("---- expected (${EXPECTED})\n${expected}---- printed (exit code ${result})\n${output}----")
  if(errors)
    message("---- errors\n${errors}----")
  endif()
  message(FATAL_ERROR "lumetra printed something else than the expected text")
endif()

# Runs a command and passes when it exits with STATUS (0 unless given), its
# output matches PATTERN and its error output ERROR_PATTERN, each where
# given; given a pass pattern, ctest itself would ignore the exit status.
#   cmake -DPATTERN=regex [-DSTATUS=n] [-DERROR_PATTERN=regex] -P expect_output.cmake COMMAND [ARG...]
include(${CMAKE_CURRENT_LIST_DIR}/script_command.cmake)
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, not ${STATUS}")
endif()
if(DEFINED PATTERN AND NOT output MATCHES "${PATTERN}")
  message(FATAL_ERROR "the output does not match ${PATTERN}")
endif()
if(DEFINED ERROR_PATTERN AND NOT errors MATCHES "${ERROR_PATTERN}")
  message(FATAL_ERROR "the error output does not match ${ERROR_PATTERN}")
endif()

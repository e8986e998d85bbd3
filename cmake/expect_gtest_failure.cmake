# Runs a GoogleTest program that dies on purpose in the test RUN, and passes
# when the output shows RUN started and not finished, and the pass pattern
# PASS and fail pattern FAIL, as ctest applies them, judge it a failure.
#   cmake -DRUN=Suite.Test -DPASS=regex -DFAIL=regex -P expect_gtest_failure.cmake COMMAND [ARG...]
include(${CMAKE_CURRENT_LIST_DIR}/script_command.cmake)
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(all "${output}${errors}")
message("${all}")
string(REPLACE "." "\\." run_pattern "${RUN}")
if(NOT all MATCHES "\\[ RUN      \\] ${run_pattern}")
  message(FATAL_ERROR "${RUN} never started")
endif()
if(all MATCHES "\\[       OK \\] ${run_pattern}")
  message(FATAL_ERROR "${RUN} finished: it did not die")
endif()
if(all MATCHES "${PASS}" AND NOT all MATCHES "${FAIL}")
  message(FATAL_ERROR "a program that died as ${RUN} did would pass its test (exit status ${status})")
endif()
message("${RUN} died (exit status ${status}) and its test would fail, as it should")

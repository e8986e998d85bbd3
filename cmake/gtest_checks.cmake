# What a GoogleTest program run under Wine must print to pass: its closing
# summary of at least one passed test, and no failure. Under Wine a program
# that dies can still end with status 0, and one that crashes after its
# summary ends with the exception's code, which scripts/wine-run reports: a
# pass pattern alone makes ctest ignore the status, so Wine's crash report
# and that line are failures too.
set(AURIVO_GTEST_PASS "\\[  PASSED  \\] [1-9][0-9]* tests?\\.")
set(AURIVO_GTEST_FAIL "\\[  FAILED  \\]|wine: Unhandled|wine-run: [^ ]+ exited with status")

# aurivo_require_gtest_summary(TEST...): the tests pass only by those checks.
function(aurivo_require_gtest_summary)
  set_tests_properties(${ARGN} PROPERTIES PASS_REGULAR_EXPRESSION "${AURIVO_GTEST_PASS}"
                                          FAIL_REGULAR_EXPRESSION "${AURIVO_GTEST_FAIL}")
endfunction()

# aurivo_gtest_dies_on_purpose(NAME TEST_NAME COMMAND...): a test that runs
# the GoogleTest TEST_NAME, which dies on purpose, and passes when the run
# reached it and the checks above judge the run a failure.
function(aurivo_gtest_dies_on_purpose name test_name)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} "-DRUN=${test_name}" "-DPASS=${AURIVO_GTEST_PASS}" "-DFAIL=${AURIVO_GTEST_FAIL}"
            -P ${PROJECT_SOURCE_DIR}/cmake/expect_gtest_failure.cmake
            ${ARGN} --gtest_also_run_disabled_tests --gtest_filter=${test_name})
endfunction()

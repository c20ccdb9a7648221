# kelmo_add_fuzz_run(<fuzzer> <seed folder>): a test that runs a libFuzzer
# program over its seeds and a fixed count of mutations of them, from a fixed
# seed, into a folder emptied first (libFuzzer adds what it finds to its first
# folder): the same inputs every run. Any sanitizer report (undefined
# behaviour included), leak or crash fails.
function(kelmo_add_fuzz_run fuzzer seeds)
  set(found ${CMAKE_CURRENT_BINARY_DIR}/${fuzzer}_found)
  add_test(NAME ${fuzzer}_seeded_run
           COMMAND sh -c "rm -rf '${found}' && mkdir '${found}' && exec '$<TARGET_FILE:${fuzzer}>' -seed=1 -runs=3000 -max_len=8192 -timeout=60 '${found}' '${seeds}'")
  set_tests_properties(${fuzzer}_seeded_run PROPERTIES LABELS fuzz TIMEOUT 900
                       ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()

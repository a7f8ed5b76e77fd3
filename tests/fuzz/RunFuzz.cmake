# Runs the fuzzer FUZZER for RUNS inputs from the seed corpus SEEDS. New inputs go to a
# fresh folder under WORK, never into the committed corpus; a crash, a hang (an input taking
# more than 10 s) or a sanitizer report fails the test and leaves the input in WORK/artifacts.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
# AddressSanitizer keeps freed memory aside to catch late use; a smaller reserve is as good at
# this size of input and spares the machine's memory.
set(ENV{ASAN_OPTIONS} "quarantine_size_mb=32")
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=10 -max_len=4096 -rss_limit_mb=2048
            -dict=${DICTIONARY} -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1
            ${WORK}/corpus ${SEEDS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The fuzzer ${FUZZER} failed (${result}); see ${WORK}/artifacts")
endif()

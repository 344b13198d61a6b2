# Runs one scenario script through vemlor-script and compares its output,
# and its exit status, with the expected ones.
execute_process(COMMAND ${TOOL} ${SCRIPT}
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
set(expected_status 0)
if(expected MATCHES "^# exit ([0-9]+)\n")
    set(expected_status ${CMAKE_MATCH_1})
    string(REGEX REPLACE "^# exit [0-9]+\n" "" expected "${expected}")
endif()
if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- actual ---\n${actual}--- expected ---\n${expected}")
endif()

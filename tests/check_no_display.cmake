# Started with no graphical session, the program says so in one line and ends
# with status 1, instead of aborting.
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "")
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, expected 1\n${err}")
endif()
if(NOT err MATCHES "^vemlor: needs a graphical session[^\n]*Xvfb[^\n]*\n$")
    message(FATAL_ERROR "unexpected message: ${err}")
endif()

# --help and --version need no display.
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE status OUTPUT_VARIABLE out TIMEOUT 20)
if(NOT status EQUAL 0 OR NOT out MATCHES "^vemlor [0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "--version without a display: status ${status}, output ${out}")
endif()
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE out TIMEOUT 20)
if(NOT status EQUAL 0 OR NOT out MATCHES "^Usage: vemlor")
    message(FATAL_ERROR "--help without a display: status ${status}, output ${out}")
endif()

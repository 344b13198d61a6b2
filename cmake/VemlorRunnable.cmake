# vemlor_runnable(VAR TARGET)
#
# Sets VAR to a command that runs TARGET's program, for the test scripts that
# take a program as an argument. Built natively, that is the program itself;
# built for Windows here, a small launcher that runs it through the
# cross-compiling emulator (wine), so every script runs unchanged on either.
function(vemlor_runnable var target)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
        return()
    endif()
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "' '" emulator)
    set(launcher ${CMAKE_BINARY_DIR}/run/${target})
    file(GENERATE OUTPUT ${launcher}
        CONTENT "#!/bin/sh\nexec '${emulator}' '$<TARGET_FILE:${target}>' \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(${var} ${launcher} PARENT_SCOPE)
endfunction()

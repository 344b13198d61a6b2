# The Windows package: an NSIS installer with a Start-menu entry and an
# uninstaller, and a portable .zip, both holding the window, vemlor-convert
# the readme, the licence and the notice of what they carry from others
# (vemlor-script is a test tool, built only with the tests). The installer
# shows the licence on a page of its own.
#   cpack -G "NSIS;ZIP" in the Windows build folder
install(TARGETS vemlor vemlor-convert RUNTIME DESTINATION bin)
# The texts with Windows line ends, which every Windows editor shows as lines.
configure_file(${PROJECT_SOURCE_DIR}/programs/windows/README-windows.txt ${CMAKE_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/NOTICE ${CMAKE_BINARY_DIR}/NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt ${CMAKE_BINARY_DIR}/NOTICE.txt
    DESTINATION .)
set(CPACK_RESOURCE_FILE_README ${CMAKE_BINARY_DIR}/README.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
# The last page offers to start the window.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN vemlor.exe)

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME Vemlor)
set(CPACK_PACKAGE_VENDOR "Vemlor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts a position between DMS, decimal minutes and decimal degrees")
set(CPACK_PACKAGE_FILE_NAME vemlor-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vemlor)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Vemlor)
set(CPACK_PACKAGE_EXECUTABLES vemlor Vemlor)  # the Start-menu entry
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer, like the programs: it runs where they run.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_DISPLAY_NAME Vemlor)
set(CPACK_NSIS_PACKAGE_NAME Vemlor)
set(CPACK_NSIS_MUI_ICON ${VEMLOR_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VEMLOR_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\vemlor.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# The uninstaller removes the program's registry key but would leave the
# vendor's key above it, empty; these lines run after that removal.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "DeleteRegKey /ifempty SHCTX 'Software\\${CPACK_PACKAGE_VENDOR}'")
include(CPack)

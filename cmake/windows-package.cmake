# The Windows packages: a zip to unpack anywhere, and a setup program that
# installs for the current user (the user's own programs folder) or for all
# users (Program Files), with a Start menu entry and an uninstaller.
#   cpack -G ZIP    ->  pelmora-<version>-win64.zip
#   cpack -G NSIS   ->  pelmora-<version>-win64.exe
# Needs PELMORA_ICON, set by pelmora_windows_resources().

# All at the root: the program reads default.dat from beside itself.
# The read-me gets CR LF line ends, for Notepad.
set(PELMORA_README ${CMAKE_BINARY_DIR}/windows-package/readme.txt)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/readme.txt.in ${PELMORA_README} @ONLY NEWLINE_STYLE CRLF)
# So does the license, which the setup program shows too; the byte order mark
# tells Notepad and the setup program that it is UTF-8.
set(PELMORA_LICENSE ${CMAKE_BINARY_DIR}/windows-package/LICENSE.txt)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(ASCII 239 187 191 utf8_bom)
file(CONFIGURE OUTPUT ${PELMORA_LICENSE} CONTENT "${utf8_bom}${license}" @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(TARGETS pelmora RUNTIME DESTINATION . COMPONENT quiz)
install(FILES ${PROJECT_SOURCE_DIR}/data/default.dat ${PELMORA_README} ${PELMORA_LICENSE} DESTINATION . COMPONENT quiz)

set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "ペルモラ developers")
set(CPACK_PACKAGE_FILE_NAME pelmora-${PROJECT_VERSION}-win64)
# Only the quiz's own files, whatever else the build could install.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};pelmora;quiz;/")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

# The setup program comes from data/windows/NSIS.template.in.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/data/windows)
set(CPACK_NSIS_DISPLAY_NAME ペルモラ)
set(CPACK_NSIS_MUI_ICON ${PELMORA_ICON})
set(CPACK_RESOURCE_FILE_LICENSE ${PELMORA_LICENSE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pelmora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Pelmora)

set(CPACK_GENERATOR ZIP NSIS)
include(CPack)

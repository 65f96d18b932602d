# Linux and other POSIX systems: the program with Qt dialogs on a desktop and
# the terminal without one; installed with CMake or as a Debian package.
target_sources(pelmora_core PRIVATE
  src/platform/posix/charset.cpp
  src/platform/posix/cp932_posix.cpp
  src/platform/posix/file_posix.cpp
  src/platform/posix/system_posix.cpp
)

find_package(Qt6 REQUIRED COMPONENTS Widgets)

# The dialogs: Qt Widgets, and the same dialogs as text in a terminal.
add_library(pelmora_platform STATIC
  src/platform/qt/qt_platform.cpp
  src/platform/terminal/terminal_platform.cpp
)
target_link_libraries(pelmora_platform PUBLIC pelmora_core PRIVATE Qt6::Widgets)

add_executable(pelmora src/app/main_posix.cpp)
target_link_libraries(pelmora PRIVATE pelmora_core pelmora_platform)
# The quiz reads default.dat from beside its executable.
add_custom_command(TARGET pelmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/default.dat $<TARGET_FILE_DIR:pelmora>/default.dat)

# Installed, the program and its sentences live together in lib/pelmora,
# since the program reads default.dat from beside its real path; bin/pelmora
# is a relative link to it, so a DESTDIR or a moved prefix keeps working.
set(PELMORA_LIB_DIR lib/pelmora)
install(TARGETS pelmora RUNTIME DESTINATION ${PELMORA_LIB_DIR})
install(FILES data/default.dat DESTINATION ${PELMORA_LIB_DIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-bin)
file(CREATE_LINK ../${PELMORA_LIB_DIR}/pelmora ${CMAKE_BINARY_DIR}/install-bin/pelmora SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-bin/pelmora DESTINATION bin)
install(FILES data/pelmora.desktop DESTINATION share/applications)
install(FILES data/pelmora.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_CONTACT "Pelmora developers <pelmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese sentence quiz: guess the hidden character")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so no library dependency names them: the window-system
# plugins and a font with Japanese characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic")
# Japanese button texts, and windows on a Wayland desktop without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)

# Linux and other POSIX systems: the program with Qt dialogs on a desktop and
# the terminal without one; installed with CMake or as a Debian package.
target_sources(pelmora_core PRIVATE
  src/app/help_posix.cpp
  src/platform/posix/charset.cpp
  src/platform/posix/cp932_posix.cpp
  src/platform/posix/file_posix.cpp
  src/platform/posix/mapped_file.cpp
  src/platform/posix/system_posix.cpp
)

find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

# The dialogs: Qt Widgets, and the same dialogs as text in a terminal; and
# the choice between them, which tries the window systems (X11 through xcb).
add_library(pelmora_platform STATIC
  src/platform/posix/window_system.cpp
  src/platform/qt/dialog_style.cpp
  src/platform/qt/qt_platform.cpp
  src/platform/qt/question_dialog.cpp
  src/platform/qt/qt_platform_choice.cpp
  src/platform/terminal/terminal_platform.cpp
)
target_link_libraries(pelmora_platform PUBLIC pelmora_core PRIVATE Qt6::Widgets PkgConfig::XCB)

add_executable(pelmora src/app/main_posix.cpp)
target_link_libraries(pelmora PRIVATE pelmora_core pelmora_platform)
# The quiz reads default.dat from beside its executable.
add_custom_command(TARGET pelmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/default.dat $<TARGET_FILE_DIR:pelmora>/default.dat)

# Installed, the program lives in lib/pelmora and reads default.dat from
# beside its real path; bin/pelmora is a relative link to it, so a DESTDIR or
# a moved prefix keeps working. The sentences are configuration that their
# author edits: they live in the configuration folder of the prefix (/etc for
# /usr), and default.dat in lib/pelmora is a link to them. That folder depends
# on the prefix given at install time, so it is found then.
include(GNUInstallDirs)
set(PELMORA_LIB_DIR lib/pelmora)
install(TARGETS pelmora RUNTIME DESTINATION ${PELMORA_LIB_DIR})
install(CODE "
  set(PELMORA_SENTENCES \"${CMAKE_SOURCE_DIR}/data/default.dat\")
  set(PELMORA_LIB_DIR ${PELMORA_LIB_DIR})
  set(PELMORA_SYSCONFDIR \"${CMAKE_INSTALL_SYSCONFDIR}\")
  set(PELMORA_LINK_DIR \"${CMAKE_BINARY_DIR}/install-link\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/install_sentences.cmake\")")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-bin)
file(CREATE_LINK ../${PELMORA_LIB_DIR}/pelmora ${CMAKE_BINARY_DIR}/install-bin/pelmora SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-bin/pelmora DESTINATION bin)
install(FILES data/invalid.pelmora.pelmora.desktop DESTINATION share/applications)
install(FILES data/pelmora.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES data/invalid.pelmora.pelmora.metainfo.xml DESTINATION share/metainfo)

# The manual page, and the license and history in the form Debian reads them.
set(PELMORA_MAINTAINER "ペルモラ developers <pelmora@pelmora.invalid>")
set(docs ${CMAKE_BINARY_DIR}/doc)
configure_file(data/pelmora.1.in ${docs}/pelmora.1 @ONLY)
configure_file(data/debian/changelog ${docs}/changelog COPYONLY)
# The terms of LICENSE, from "Permission" on, as the body of a field of a
# machine-readable copyright file: each line indented, a blank line as ".".
file(READ LICENSE license)
string(REGEX REPLACE "^.*\n\nPermission" "Permission" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " PELMORA_LICENSE_TEXT "${license}")
configure_file(data/debian/copyright.in ${docs}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
# Compressed as Debian wants them: at the highest level, with no name or time
# in the header.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${docs}/pelmora.1.gz ${docs}/changelog.gz
  COMMAND ${GZIP} -9nkf pelmora.1 changelog
  DEPENDS ${docs}/pelmora.1 ${docs}/changelog
  WORKING_DIRECTORY ${docs})
add_custom_target(pelmora_docs ALL DEPENDS ${docs}/pelmora.1.gz ${docs}/changelog.gz)
install(FILES ${docs}/pelmora.1.gz DESTINATION share/man/man1)
install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION share/doc/pelmora)

set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_CONTACT "${PELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese sentence quiz: guess the hidden character")
set(CPACK_PACKAGE_DESCRIPTION "\
Each start of ペルモラ draws a sentence at random, hides one of its characters
behind a circle and asks which character is missing. The quiz tells whether
the answer is right, shows the whole sentence and ends: one sentence per start.

On a desktop the quiz opens windows; without a display it plays in the
terminal. The sentences come from a file in code page 932 (Shift-JIS), UTF-8
or UTF-16, which the player can replace with sentences of their own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A program for learning Japanese, in /usr/bin like the others (see README).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so no library dependency names them: the window-system
# plugins and a font with Japanese characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic")
# Japanese button texts, and windows on a Wayland desktop without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
# The package installs under /usr with DESTDIR, so that the install finds /etc
# as the configuration folder of /usr, and marks the sentences there as a
# conffile: dpkg keeps an edited file on upgrade and reinstall and removes it
# only on purge.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
block()
  set(CMAKE_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
  GNUInstallDirs_get_absolute_install_dir(sysconfdir CMAKE_INSTALL_SYSCONFDIR SYSCONFDIR)
  file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "${sysconfdir}/pelmora/default.dat\n")
endblock()
# preinst moves sentences edited beside the program, before they were a conffile.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles ${PROJECT_SOURCE_DIR}/data/debian/preinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

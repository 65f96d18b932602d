# Linux and other POSIX systems: the program with Qt dialogs on a desktop and
# the terminal without one; installed with CMake or as a Debian package
# (debian-package.cmake).
target_sources(pelmora_core PRIVATE
  src/app/unforeseen_catch.cpp
  src/platform/posix/help_posix.cpp
  src/platform/posix/charset.cpp
  src/platform/posix/cp932_posix.cpp
  src/platform/posix/file_posix.cpp
  src/platform/posix/locale_text.cpp
  src/platform/posix/report_output.cpp
  src/platform/posix/stream_write.cpp
  src/platform/posix/system_posix.cpp
)

find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

# The dialogs: Qt Widgets, and the same dialogs as text in a terminal; and
# the choice between them, which tries the window systems (X11 through xcb).
add_library(pelmora_platform STATIC
  src/platform/posix/child_probe.cpp
  src/platform/posix/resource_limits.cpp
  src/platform/posix/window_system.cpp
  src/platform/qt/dialog_style.cpp
  src/platform/qt/message_dialog.cpp
  src/platform/qt/qt_platform.cpp
  src/platform/qt/question_dialog.cpp
  src/platform/qt/qt_platform_choice.cpp
  src/platform/qt/scale_settings.cpp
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

include(cmake/debian-package.cmake)

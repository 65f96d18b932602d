# Tests of the POSIX program: its platform, the Qt and terminal dialogs, and
# the built program played from outside.
target_sources(unit_tests PRIVATE unit/posix/cp932_encode_posix.cpp unit/posix/file_posix_test.cpp
  unit/posix/report_output_test.cpp unit/unforeseen_test.cpp)

# The dialogs as text in a terminal, and the choice of Qt or the terminal.
add_executable(platform_tests unit/terminal_platform_test.cpp unit/fake_platform.cpp unit/posix/charset_test.cpp
  unit/scale_settings_test.cpp unit/posix/window_system_test.cpp)
target_link_libraries(platform_tests PRIVATE pelmora_platform GTest::gtest_main)
gtest_discover_tests(platform_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)

# The real dialogs, in Qt's offscreen platform.
add_executable(qt_dialog_tests unit/qt_platform_test.cpp)
target_link_libraries(qt_dialog_tests PRIVATE pelmora_platform Qt6::Widgets GTest::gtest_main)
gtest_discover_tests(qt_dialog_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 30 LABELS unit)
# Qt with no screen, in a process of its own: a Qt application is made once.
add_executable(qt_no_screen_tests unit/qt_no_screen_test.cpp)
target_link_libraries(qt_no_screen_tests PRIVATE pelmora_platform Qt6::Widgets GTest::gtest_main)
gtest_discover_tests(qt_no_screen_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 30 LABELS unit)
# The sentence's font once more for players whose locale is not Japanese.
foreach(locale C.UTF-8 en_US.UTF-8)
  add_test(NAME qt_reading_font_${locale} COMMAND qt_dialog_tests --gtest_filter=QtReadingFontTest.*)
  set_tests_properties(qt_reading_font_${locale} PROPERTIES TIMEOUT 30 ENVIRONMENT PELMORA_TEST_LOCALE=${locale} LABELS unit)
endforeach()

# The built program in a real X server, as a player would use it.
add_test(NAME desktop_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_play.sh $<TARGET_FILE:pelmora>)
set_tests_properties(desktop_play PROPERTIES TIMEOUT 120)

# An error notice's copy on standard error, in the locale's character set.
add_test(NAME desktop_notice_charset
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_notice_charset.sh $<TARGET_FILE:pelmora>)
set_tests_properties(desktop_notice_charset PROPERTIES TIMEOUT 120)

# A long sentence on a small screen, at scale factors 1 to 4 and at factors
# Qt cannot use: every window lies wholly on the screen.
add_test(NAME desktop_fit COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_fit.sh $<TARGET_FILE:pelmora>)
set_tests_properties(desktop_fit PROPERTIES TIMEOUT 120)

# Wayland before X11 where both answer; a display that cannot be opened:
# the built program plays in the terminal.
add_test(NAME wayland_first COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland_first.sh $<TARGET_FILE:pelmora>)
add_test(NAME display_fallback COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/display_fallback.sh $<TARGET_FILE:pelmora>)
set_tests_properties(wayland_first display_fallback PROPERTIES TIMEOUT 120)

# Displays that never answer, Qt platforms without a screen, and limits
# that leave Qt too little: the terminal, in time. Under the sanitizers,
# which reserve more address space than the limit leaves, it is left out.
add_test(NAME display_unusable COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/display_unusable.sh $<TARGET_FILE:pelmora>)
set_tests_properties(display_unusable PROPERTIES TIMEOUT 120)

# Japanese typed through an input method (ibus with anthy) into the real dialog;
# alone, since a busy machine delays the input method past the keys.
add_test(NAME input_method_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/input_method_play.sh $<TARGET_FILE:pelmora>)
set_tests_properties(input_method_play PROPERTIES TIMEOUT 300 RUN_SERIAL ON)

# The quiz as a screen reader sees it over AT-SPI, with a window manager.
add_test(NAME screen_reader_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screen_reader.sh $<TARGET_FILE:pelmora>)
set_tests_properties(screen_reader_play PROPERTIES TIMEOUT 300)
# What Orca says at each box. Orca runs once for each user: the tests that
# start it take turns, each alone, as a busy machine delays Orca past the
# first box.
add_test(NAME spoken_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/spoken_play.sh qt $<TARGET_FILE:pelmora>)
set_tests_properties(spoken_play PROPERTIES TIMEOUT 300 RESOURCE_LOCK orca RUN_SERIAL ON)

# The tests that drive real windows with keys sent from outside; they wait on
# the program's pace, which the sanitizers slow down past what they can wait
# for on a loaded machine, so the sanitizer run leaves them out.
set_tests_properties(desktop_play desktop_fit desktop_notice_charset input_method_play screen_reader_play
  spoken_play display_unusable PROPERTIES LABELS "e2e;desktop")

# The built program in a terminal: piped, and through a pseudo-terminal.
add_test(NAME terminal_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_play.sh $<TARGET_FILE:pelmora>)
add_test(NAME terminal_pty_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_pty_play.sh $<TARGET_FILE:pelmora>)
add_test(NAME terminal_encodings COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_encodings.sh $<TARGET_FILE:pelmora>)
# Terminals in the Shift_JIS and EUC-JP locales.
add_test(NAME terminal_locales COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_locales.sh $<TARGET_FILE:pelmora>)
# Format characters shown by their codes; the system's words decoded from the locale.
add_test(NAME format_characters COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/format_characters.sh $<TARGET_FILE:pelmora>)
add_test(NAME system_messages COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/system_messages.sh $<TARGET_FILE:pelmora>)
set_tests_properties(terminal_play terminal_pty_play terminal_encodings terminal_locales format_characters
  system_messages PROPERTIES TIMEOUT 300)
set_tests_properties(wayland_first display_fallback terminal_play terminal_pty_play terminal_encodings terminal_locales
  format_characters system_messages PROPERTIES LABELS e2e)

# Installing into a temporary DESTDIR, and playing through the installed link.
add_test(NAME install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install.sh ${PROJECT_BINARY_DIR})
set_tests_properties(install PROPERTIES TIMEOUT 120)

# --help and --version, from outside; the manual page as formatters read it;
# and the metadata, manual page and license as installed.
add_test(NAME command_line COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/command_line.sh $<TARGET_FILE:pelmora> ${PROJECT_VERSION})
add_test(NAME manual_page COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/manual_page.sh ${PROJECT_BINARY_DIR}/doc/pelmora.1)
add_test(NAME install_metadata
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install_metadata.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/LICENSE)
set_tests_properties(command_line manual_page install_metadata PROPERTIES TIMEOUT 120)
set_tests_properties(command_line PROPERTIES LABELS e2e)

# --check on a file with many faults, and where its report cannot be written.
add_test(NAME check_report COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_report.sh $<TARGET_FILE:pelmora>)
set_tests_properties(check_report PROPERTIES TIMEOUT 300 LABELS e2e)
set_tests_properties(install manual_page install_metadata PROPERTIES LABELS package)

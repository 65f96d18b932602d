# Tests of the POSIX program: its platform, the Qt and terminal dialogs, and
# the built program played from outside.
target_sources(unit_tests PRIVATE unit/posix/cp932_encode_posix.cpp unit/posix/file_posix_test.cpp)

# The dialogs as text in a terminal.
add_executable(platform_tests unit/terminal_platform_test.cpp)
target_link_libraries(platform_tests PRIVATE pelmora_platform GTest::gtest_main)
gtest_discover_tests(platform_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

# The real dialogs, in Qt's offscreen platform.
add_executable(qt_dialog_tests unit/qt_platform_test.cpp)
target_link_libraries(qt_dialog_tests PRIVATE pelmora_platform Qt6::Widgets GTest::gtest_main)
gtest_discover_tests(qt_dialog_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 30)

# The built program in a real X server, as a player would use it.
add_test(NAME desktop_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_play.sh $<TARGET_FILE:pelmora>)
set_tests_properties(desktop_play PROPERTIES TIMEOUT 120)

# The built program in a terminal: piped, and through a pseudo-terminal.
add_test(NAME terminal_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_play.sh $<TARGET_FILE:pelmora>)
add_test(NAME terminal_pty_play COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_pty_play.sh $<TARGET_FILE:pelmora>)
set_tests_properties(terminal_play terminal_pty_play PROPERTIES TIMEOUT 300)

# Installing into a temporary DESTDIR, and playing through the installed link.
add_test(NAME install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install.sh ${PROJECT_BINARY_DIR})
set_tests_properties(install PROPERTIES TIMEOUT 120)

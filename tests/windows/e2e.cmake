# pelmora.exe played under Wine from outside, through a test driver that works
# its windows as automation tools do; and the minimal dialog program that the
# start-up benchmark (bench/windows/startup.sh) measures pelmora.exe against.

add_executable(pelmora_win_driver
  ${CMAKE_CURRENT_LIST_DIR}/driver/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver/console_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver/icon_kind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver/target_program.cpp
)
target_compile_definitions(pelmora_win_driver PRIVATE UNICODE _WIN32_WINNT=0x0A00)
target_link_options(pelmora_win_driver PRIVATE -static -municode)
target_link_libraries(pelmora_win_driver PRIVATE gdi32)

# Linked as pelmora.exe is: static, for the GUI subsystem, with the same
# manifest (themed controls, the display's scale), so that the two dialogs
# are of the same kind.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/minimal_dialog.rc
  "1 24 \"${PROJECT_BINARY_DIR}/windows-resources/pelmora.manifest\"\n")
add_executable(minimal_dialog WIN32 ${PROJECT_SOURCE_DIR}/bench/windows/minimal_dialog.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/minimal_dialog.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/minimal_dialog.rc PROPERTIES
  OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/windows-resources/pelmora.manifest)
target_compile_definitions(minimal_dialog PRIVATE UNICODE _WIN32_WINNT=0x0A00)
target_link_options(minimal_dialog PRIVATE -static -municode)

set(e2e ${CMAKE_CURRENT_LIST_DIR}/e2e)
foreach(test play dismiss bad_file folders reading report)
  add_test(NAME windows_e2e_${test}
    COMMAND ${e2e}/${test}_test.sh $<TARGET_FILE:pelmora> $<TARGET_FILE:pelmora_win_driver>)
endforeach()
# The package tests press keys in whatever window has the focus: a window of
# these tests must not take it meanwhile.
set_tests_properties(windows_e2e_play windows_e2e_dismiss windows_e2e_bad_file windows_e2e_folders windows_e2e_reading
  windows_e2e_report
  PROPERTIES TIMEOUT 120 RESOURCE_LOCK display LABELS e2e)

# --help and --version in a message box; the setup program's license page, and
# its pages through to starting the quiz.
add_test(NAME windows_command_line
  COMMAND ${e2e}/command_line_test.sh $<TARGET_FILE:pelmora> $<TARGET_FILE:pelmora_win_driver> ${PROJECT_VERSION})
foreach(test license pages)
  add_test(NAME windows_setup_${test} COMMAND ${e2e}/setup_${test}_test.sh
    ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} $<TARGET_FILE:pelmora_win_driver>)
endforeach()
set_tests_properties(windows_command_line windows_setup_license windows_setup_pages
  PROPERTIES TIMEOUT 180 RESOURCE_LOCK display)
set_tests_properties(windows_command_line PROPERTIES LABELS e2e)
set_tests_properties(windows_setup_license windows_setup_pages PROPERTIES LABELS package)

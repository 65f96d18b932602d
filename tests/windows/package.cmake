# The program as Windows users get it: its headers and resources, and the zip
# and the setup program, each unpacked or installed under Wine and played.

# Reads resources through the system's own functions (see the source).
add_executable(resource_probe package/resource_probe.cpp)
target_compile_definitions(resource_probe PRIVATE UNICODE _WIN32_WINNT=0x0A00)
target_link_options(resource_probe PRIVATE -municode)
target_link_libraries(resource_probe PRIVATE version)

set(scripts ${CMAKE_CURRENT_SOURCE_DIR}/package)
add_test(NAME windows_exe_imports COMMAND ${scripts}/exe_imports_test.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:pelmora>)
add_test(NAME windows_exe_resources
  COMMAND ${scripts}/exe_resources_test.sh $<TARGET_FILE:resource_probe> $<TARGET_FILE:pelmora> ${PROJECT_VERSION})
add_test(NAME windows_zip
  COMMAND ${scripts}/zip_test.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/data/default.dat)
set(setup_tests windows_setup windows_setup_sentences windows_setup_per_user windows_setup_quiz_running)
foreach(test ${setup_tests})
  string(REPLACE windows_setup setup script ${test})
  add_test(NAME ${test} COMMAND ${scripts}/${script}_test.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
endforeach()
set_tests_properties(windows_exe_resources PROPERTIES TIMEOUT 60)
# Keys go to whichever window has the focus: one player at a time. The setup
# tests share one Wine prefix and one install folder: one at a time too.
set_tests_properties(windows_zip ${setup_tests} PROPERTIES TIMEOUT 180 RESOURCE_LOCK display)
set_tests_properties(windows_exe_imports windows_exe_resources windows_zip ${setup_tests} PROPERTIES LABELS package)

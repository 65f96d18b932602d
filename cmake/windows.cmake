# Windows, cross-built with MinGW-w64: the program with the system's own
# dialogs, self-contained, with its icon, version and manifest; packaged as
# a zip and a setup program.
target_sources(pelmora_core PRIVATE
  src/app/unforeseen_catch.cpp
  src/platform/win32/help_windows.cpp
  src/platform/win32/cp932_windows.cpp
  src/platform/win32/error_text.cpp
  src/platform/win32/file_windows.cpp
  src/platform/win32/system_text_windows.cpp
  src/platform/win32/system_windows.cpp
)
# libstdc++, libgcc and winpthread go into every program built here: the
# quiz, its tests and its tools need only the DLLs that come with Windows.
add_link_options(-static)
# Windows 7 and later; the program uses the wide-character API throughout.
target_compile_definitions(pelmora_core PUBLIC UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)

add_library(pelmora_platform STATIC
  src/platform/win32/ask_dialog.cpp
  src/platform/win32/dialog_parts.cpp
  src/platform/win32/message_box.cpp
  src/platform/win32/reading_font.cpp
  src/platform/win32/report_output.cpp
  src/platform/win32/win32_platform.cpp
)
target_link_libraries(pelmora_platform PUBLIC pelmora_core comctl32)

add_executable(pelmora WIN32 src/app/main_windows.cpp)
target_link_libraries(pelmora PRIVATE pelmora_core pelmora_platform)
# A player's build carries no symbols.
target_link_options(pelmora PRIVATE -municode $<$<CONFIG:Release>:-s>)
add_custom_command(TARGET pelmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/default.dat $<TARGET_FILE_DIR:pelmora>/default.dat)

include(cmake/windows-resources.cmake)
pelmora_windows_resources(pelmora)
include(cmake/windows-package.cmake)

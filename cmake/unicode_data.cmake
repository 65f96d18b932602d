# The Unicode Character Database, from Debian's unicode-data: the grapheme
# cluster break properties become a table of the core's, generated here on the
# building machine, so that the Linux, Windows and web programs share one.
set(PELMORA_UNICODE_DATA /usr/share/unicode CACHE PATH "Folder of the Unicode Character Database (Debian's unicode-data)")
set(PELMORA_GRAPHEME_BREAK_PROPERTY ${PELMORA_UNICODE_DATA}/auxiliary/GraphemeBreakProperty.txt)
set(PELMORA_EMOJI_DATA ${PELMORA_UNICODE_DATA}/emoji/emoji-data.txt)
set(PELMORA_GRAPHEME_BREAK_TEST ${PELMORA_UNICODE_DATA}/auxiliary/GraphemeBreakTest.txt)
foreach(file IN ITEMS ${PELMORA_GRAPHEME_BREAK_PROPERTY} ${PELMORA_EMOJI_DATA} ${PELMORA_GRAPHEME_BREAK_TEST})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: install Debian's unicode-data (apt-get install unicode-data), "
                        "or set PELMORA_UNICODE_DATA to the folder of the Unicode Character Database")
  endif()
endforeach()

set(PELMORA_GENERATED ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${PELMORA_GENERATED}/grapheme_break_table.cpp
  COMMAND ${CMAKE_COMMAND} -DGRAPHEME_BREAK_PROPERTY=${PELMORA_GRAPHEME_BREAK_PROPERTY}
          -DEMOJI_DATA=${PELMORA_EMOJI_DATA} -DOUTPUT=${PELMORA_GENERATED}/grapheme_break_table.cpp
          -P ${PROJECT_SOURCE_DIR}/cmake/grapheme_break_table.cmake
  DEPENDS ${PELMORA_GRAPHEME_BREAK_PROPERTY} ${PELMORA_EMOJI_DATA} ${PROJECT_SOURCE_DIR}/cmake/grapheme_break_table.cmake
  COMMENT "Generating the grapheme cluster break table")

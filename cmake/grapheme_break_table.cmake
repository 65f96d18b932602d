# Writes the grapheme cluster break properties of every code point as a C++
# table of ranges in ascending order, from the Unicode Character Database:
#   cmake -DGRAPHEME_BREAK_PROPERTY=.../GraphemeBreakProperty.txt
#         -DEMOJI_DATA=.../emoji-data.txt -DOUTPUT=...cpp -P grapheme_break_table.cmake
# The two files give disjoint sets of code points, so Extended_Pictographic is
# one more value of the same table; a code point in neither is Other.

set(entries)
set(range_pattern "^([0-9A-F]+)(\\.\\.([0-9A-F]+))? *; *([A-Za-z_]+)")

function(read_ranges file only_property)
  file(STRINGS "${file}" lines ENCODING UTF-8 REGEX "^[0-9A-F]")
  set(found)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "${range_pattern}")
      message(FATAL_ERROR "${file}: a line that is not a code point range and a property: ${line}")
    endif()
    set(first "${CMAKE_MATCH_1}")
    set(last "${CMAKE_MATCH_3}")
    set(property "${CMAKE_MATCH_4}")
    if(only_property AND NOT property STREQUAL only_property)
      continue()
    endif()
    if(last STREQUAL "")
      set(last "${first}")
    endif()
    # Six digits, so that sorting the texts sorts the code points.
    string(LENGTH "${first}" digits)
    math(EXPR pad "6 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND found "${zeros}${first}:${last}:${property}")
  endforeach()
  set(entries ${entries} ${found} PARENT_SCOPE)
endfunction()

read_ranges("${GRAPHEME_BREAK_PROPERTY}" "")
read_ranges("${EMOJI_DATA}" Extended_Pictographic)
list(SORT entries)
list(LENGTH entries count)
if(count LESS 1000)
  message(FATAL_ERROR "${GRAPHEME_BREAK_PROPERTY}, ${EMOJI_DATA}: only ${count} ranges, not the Unicode Character Database")
endif()

set(names
  CR Cr LF Lf Control Control Extend Extend ZWJ Zwj Regional_Indicator RegionalIndicator Prepend Prepend
  SpacingMark SpacingMark L L V V T T LV Lv LVT Lvt Extended_Pictographic ExtendedPictographic)
set(body "")
foreach(entry IN LISTS entries)
  string(REPLACE ":" ";" fields "${entry}")
  list(GET fields 0 first)
  list(GET fields 1 last)
  list(GET fields 2 property)
  list(FIND names "${property}" at)
  math(EXPR odd "${at} % 2")
  if(at LESS 0 OR odd)
    message(FATAL_ERROR "${GRAPHEME_BREAK_PROPERTY}: unknown property ${property}")
  endif()
  math(EXPR at "${at} + 1")
  list(GET names ${at} value)
  string(APPEND body "    {0x${first}, 0x${last}, GraphemeBreak::k${value}},\n")
endforeach()

file(READ "${GRAPHEME_BREAK_PROPERTY}" header LIMIT 200)
string(REGEX MATCH "GraphemeBreakProperty-[0-9]+(\\.[0-9]+)*" version "${header}")
file(WRITE "${OUTPUT}.new"
  "// Generated at build time from ${version}.txt and emoji-data.txt.\n"
  "#include \"text/grapheme_break_table.h\"\n\n"
  "namespace pelmora {\n\n"
  "const GraphemeBreakRange kGraphemeBreakRanges[] = {\n${body}};\n"
  "const std::size_t kGraphemeBreakRangeCount = std::size(kGraphemeBreakRanges);\n\n"
  "}  // namespace pelmora\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

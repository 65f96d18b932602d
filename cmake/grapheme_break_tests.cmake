# Writes Unicode's own grapheme cluster break tests as a C++ table of texts,
# one a line of GraphemeBreakTest.txt, with "/" for each break and "x" for
# each place that is none between the code points' hexadecimal digits:
#   cmake -DGRAPHEME_BREAK_TEST=.../GraphemeBreakTest.txt -DOUTPUT=...cpp -P grapheme_break_tests.cmake

file(STRINGS "${GRAPHEME_BREAK_TEST}" lines ENCODING UTF-8 REGEX "^[^#]")
set(body "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]*#.*" "" line "${line}")
  string(REPLACE "÷" "/" line "${line}")
  string(REPLACE "×" "x" line "${line}")
  if(NOT line MATCHES "^[/x 0-9A-F]+$")
    message(FATAL_ERROR "${GRAPHEME_BREAK_TEST}: a test that is not code points and breaks: ${line}")
  endif()
  string(APPEND body "    \"${line}\",\n")
endforeach()
list(LENGTH lines count)
if(count LESS 100)
  message(FATAL_ERROR "${GRAPHEME_BREAK_TEST}: only ${count} tests")
endif()
file(WRITE "${OUTPUT}.new"
  "// Generated at build time from GraphemeBreakTest.txt.\n"
  "#include <cstddef>\n#include <iterator>\n\n"
  "extern const char* const kGraphemeBreakTests[];\n"
  "extern const std::size_t kGraphemeBreakTestCount;\n"
  "const char* const kGraphemeBreakTests[] = {\n${body}};\n"
  "const std::size_t kGraphemeBreakTestCount = std::size(kGraphemeBreakTests);\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

// A step that did not find what it expected, told in the words of the step.
#pragma once

#include <string>

namespace driver {

struct Failure {
  std::wstring what;
};

// The text as a readable quote: CR and LF shown as \r and \n.
inline std::wstring Quote(const std::wstring& text) {
  std::wstring quoted = L"'";
  for (wchar_t c : text) {
    if (c == L'\r')
      quoted += L"\\r";
    else if (c == L'\n')
      quoted += L"\\n";
    else
      quoted += c;
  }
  return quoted + L"'";
}

}  // namespace driver

#include "platform/qt/scale_settings.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pelmora {
namespace {

// From a quarter of the usual size (a huge screen seen from afar) to four
// times it (a small screen of very fine pixels). Beyond, the dialogs outgrow
// ordinary screens: at eight times, the question alone is wider than a
// screen 1280 pixels wide.
constexpr double kSmallestFactor = 0.25;
constexpr double kLargestFactor = 4;
constexpr int kUsualDpi = 96;

constexpr std::array<std::string_view, 4> kScaleVariables = {
    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI"};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A plain decimal number, all of the text: no "nan", no "inf", no hex.
template <typename Number>
bool Parse(std::string_view text, Number& number) {
  text = Trimmed(text);
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

bool UsableFactor(std::string_view text) {
  double factor = 0;
  return Parse(text, factor) && std::isfinite(factor) && factor >= kSmallestFactor && factor <= kLargestFactor;
}

// "1;2" or "HDMI-1=1.5;DP-1=2": a factor for each screen, in order or by name.
bool UsableScreenFactors(std::string_view list) {
  bool any = false;
  while (!list.empty()) {
    const auto end = list.find(';');
    std::string_view entry = list.substr(0, end);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    if (Trimmed(entry).empty()) continue;
    const auto equals = entry.rfind('=');
    if (equals != std::string_view::npos) entry = entry.substr(equals + 1);
    if (!UsableFactor(entry)) return false;
    any = true;
  }
  return any;
}

// Qt reads the policy's name in any case.
bool UsableRoundingPolicy(std::string_view policy) {
  const auto same_letter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (const std::string_view known : {"Round", "Ceil", "Floor", "RoundPreferFloor", "PassThrough"}) {
    if (std::equal(policy.begin(), policy.end(), known.begin(), known.end(), same_letter)) return true;
  }
  return false;
}

bool UsableDpi(std::string_view text) {
  int dpi = 0;
  return Parse(text, dpi) && dpi >= kUsualDpi * kSmallestFactor && dpi <= kUsualDpi * kLargestFactor;
}

}  // namespace

bool UsableScaleSetting(std::string_view name, std::string_view value) {
  if (name == "QT_SCALE_FACTOR") return UsableFactor(value);
  if (name == "QT_SCREEN_SCALE_FACTORS") return UsableScreenFactors(value);
  if (name == "QT_SCALE_FACTOR_ROUNDING_POLICY") return UsableRoundingPolicy(value);
  if (name == "QT_FONT_DPI") return UsableDpi(value);
  return true;
}

std::vector<std::u16string> DropUnusableScaleSettings() {
  std::vector<std::u16string> lines;
  for (const std::string_view name : kScaleVariables) {
    const std::string variable(name);
    const char* value = std::getenv(variable.c_str());
    if (value == nullptr || *value == '\0' || UsableScaleSetting(name, value)) continue;
    lines.push_back(QString::fromLocal8Bit(variable + "=" + value).toStdU16String() +
                    u" は使えない値のため、無視します。");
    ::unsetenv(variable.c_str());
  }
  return lines;
}

}  // namespace pelmora

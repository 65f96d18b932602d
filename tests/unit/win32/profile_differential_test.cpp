// The program's profile reader against the system's own profile functions:
// random sentence files of the kinds that hand-edited files contain, and the
// fuzzer's seeds, each read by both. Every key's value, cut at sizes of every
// kind, and both limits must come out the same.
//
// PELMORA_DIFFERENTIAL_SEED=N replays a run; PELMORA_DIFFERENTIAL_FILES=N
// sets how many files a run makes (10,000 by default).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../fake_platform.h"
#include "../profile_oracles.h"
#include "sentences/profile.h"
#include "text/cp932.h"
#include "text/file_encoding.h"
#include "text/utf.h"

// After the program's headers, whose names its macros would otherwise take.
#include <windows.h>
// The reader's own functions of these names, not the system's wide ones.
#undef GetPrivateProfileInt
#undef GetPrivateProfileString

namespace pelmora {
namespace {

constexpr char kSection[] = "Sentences";
// A buffer large enough for every value the generator writes.
constexpr DWORD kWholeValue = 1 << 16;

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

// A file's bytes shown so that a failure can be read: printable ASCII as it
// is, every other byte as \xHH.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// The system's answer as the quiz takes it: the buffer up to its first zero
// byte, and a value cut inside a two-byte character without that half, as
// the program's reader cuts.
std::u16string SystemString(const std::filesystem::path& file, const std::string& key, DWORD size) {
  std::string buffer(size + 1, '\0');
  GetPrivateProfileStringA(kSection, key.c_str(), "", buffer.data(), size, file.string().c_str());
  buffer.resize(buffer.find('\0'));
  return DecodeCp932(buffer.substr(0, Cp932WholePrefix(buffer)));
}

// The program's answer as the quiz takes it: up to its first NUL.
std::u16string UpToNul(std::u16string text) {
  text.resize(std::min(text.size(), text.find(u'\0')));
  return text;
}

// The text as the system's ANSI functions give it: each code unit with no
// code page 932 form as "?".
std::u16string AsAnsi(const std::u16string& text) {
  std::u16string out;
  for (const char16_t c : text) {
    try {
      testing::Cp932(std::u16string(1, c));
      out += c;
    } catch (const std::exception&) {
      out += u'?';
    }
  }
  return out;
}

// Whether the bytes hold a lead byte of code page 932 right before a line
// end, a quotation mark, a blank, a zero byte or the end of the file. The system decodes
// the file before it reads its lines, so it reads such a lead byte and the
// byte after it as one "・": a line end goes with it, which joins two lines
// and loses the key of the second, and so does a closing quotation mark,
// which then stays on the value with the opening one, and a blank at the
// end of a value, which then counts towards the value's length where it is
// cut; a lead byte that ends the file or the value (before a zero byte)
// becomes the two bytes of "・" where a value is cut. The program reads the
// lines and the quotation marks first and the lead byte alone as "・". See
// the table of departures in the profile tests.
bool HasLeadByteBeforeAnEnd(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!IsCp932LeadByte(static_cast<unsigned char>(bytes[i]))) continue;
    constexpr std::string_view kEnds("\r\n\"' \t\x0B\x0C\x1A\0", 10);
    if (i + 1 == bytes.size() || kEnds.find(bytes[i + 1]) != std::string_view::npos) return true;
    ++i;
  }
  return false;
}

// Whether a value from the reader (a view into the file's text) lost its
// quotation marks and has as many characters as the system reads of a number.
bool IsQuotedNumberOfAFullBuffer(std::optional<std::string_view> value) {
  return value && value->size() == NumberReading::kNumberCharacters && (value->data()[-1] == '"' || value->data()[-1] == '\'');
}

// One file with what each reader made of it, or nothing when they agree.
struct Difference {
  std::string what;
  std::u16string ours;
  std::u16string system;
};

// The keys a test asks for: the limits, the entries the generator writes and
// the names of the other lines it writes, so that a line read as a key where
// the other reader reads none shows too.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = {"MaxLen", "MaxEntryNum", "S1", "S2", "S3", "S10", "s2",
                                                "Other", "S", ";S1", "[S1", "S1]", "Notes"};
  return keys;
}

// ASCII letters in lower case, as names match.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Compares the readers on a file: every key whole, every key cut at `cut`
// bytes, and the limits as numbers.
std::optional<Difference> Compare(const std::filesystem::path& file, const std::string& bytes, DWORD cut) {
  const ProfileFile ours(bytes);
  // Encodings the system does not read are the program's own; UTF-8 and
  // UTF-16 with a byte order mark it reads, but counts their bytes in code
  // page 932, so their values are compared whole only.
  const EncodingGuess guess = ours.encoding_guess();
  if (guess.encoding != Encoding::kCp932 && guess.reason != EncodingReason::kByteOrderMark) return std::nullopt;
  if (guess.encoding == Encoding::kCp932 && HasLeadByteBeforeAnEnd(bytes)) return std::nullopt;
  // An odd last byte of UTF-16: the program reads "\uFFFD", the system nothing.
  if (guess.encoding == Encoding::kUtf16 && bytes.size() % 2 != 0) return std::nullopt;
  const bool cuts = guess.encoding == Encoding::kCp932;
  const std::string path = file.string();
  const std::string text = Lower(ours.text());
  for (const std::string& key : Keys()) {
    // A name the file does not hold reads as absent to both; the limits are
    // read in any case, as the quiz reads them.
    const bool limit = key == "MaxLen" || key == "MaxEntryNum";
    if (!limit && text.find(Lower(key)) == std::string::npos) continue;
    const std::size_t units = GetPrivateProfileString(ours, kSection, key, "", kWholeValue).size();
    for (const DWORD size : {kWholeValue, cut}) {
      if (size != kWholeValue && !cuts) continue;
      // A quoted value in a buffer that holds its characters with not one
      // to spare: Wine drops the last of them, where Windows and the program
      // keep it. See the table of departures in the profile tests.
      if (size == units + 1) continue;
      const std::u16string mine = AsAnsi(UpToNul(GetPrivateProfileString(ours, kSection, key, "", size)));
      const std::u16string system = SystemString(file, key, size);
      if (mine != system) return Difference{key + " (buffer " + std::to_string(size) + ")", mine, system};
    }
    // A quoted number of exactly 29 characters, which the system reads
    // through a buffer of 30: Wine drops its last character, as above.
    if (IsQuotedNumberOfAFullBuffer(Find(ours, kSection, key))) continue;
    const int mine = GetPrivateProfileInt(ours, kSection, key, 64);
    const int system = static_cast<int>(GetPrivateProfileIntA(kSection, key.c_str(), 64, path.c_str()));
    if (mine != system) {
      return Difference{key + " as a number", Ascii(std::to_string(mine)), Ascii(std::to_string(system))};
    }
  }
  return std::nullopt;
}

// Hand-edited sentence files, piece by piece.
class FileGenerator {
 public:
  explicit FileGenerator(std::uint64_t seed) : random_(seed) {}

  std::string File() {
    std::string body;
    const int lines = Pick(1, 12);
    for (int i = 0; i < lines; ++i) body += Line() + LineEnd(i + 1 == lines);
    switch (Pick(0, 19)) {
      case 0: return "\xEF\xBB\xBF" + EncodeUtf8(DecodeCp932(body));
      case 1: return testing::Utf16Le(DecodeCp932(body));
      default: return body;
    }
  }

  // A buffer size for a cut value: small ones, where two-byte characters
  // are cut at every byte.
  DWORD Cut() { return static_cast<DWORD>(Pick(1, 40)); }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }

  std::string Blanks() {
    static const std::vector<std::string> blanks = {" ", "\t", "\x1A", "\x0B", "\x0C", "\x81\x40"};
    std::string out;
    for (int n = Pick(0, 4) == 0 ? Pick(1, 3) : 0; n > 0; --n) out += OneOf(blanks);
    return out;
  }

  std::string LineEnd(bool last) {
    if (last && Pick(0, 3) == 0) return "";
    static const std::vector<std::string> ends = {"\n", "\r\n", "\r", "\r\n", "\n"};
    return OneOf(ends);
  }

  std::string Header() {
    static const std::vector<std::string> headers = {
        "[Sentences]",  "[Sentences]",   "[sentences]",      "[ Sentences ]", "[Sentences",    "[Sentences]junk",
        "[Sentences]]", "[Sentences] ]", "[]",               "[",             "]",             "[Notes",
        "[Other]",      "[Notes]",       "[Sen]tences]",     "[Sentences\x1A]", "[\x1ASentences]", "[Sentences];x",
        "[\x83\x5D]",   "[Sentences]\x83\x5D", "[Sentences\x83\x5D]"};
    return Blanks() + OneOf(headers) + Blanks();
  }

  std::string Name() {
    static const std::vector<std::string> names = {"S1",  "S2", "S3",  "S10", "s2", "MaxLen", "MaxEntryNum", "S",
                                                   "S01", "",   ";S1", "[S1", "S1]", "Other", "Notes", "S 1"};
    return OneOf(names);
  }

  std::string Value() {
    static const std::vector<std::string> pieces = {
        "abc", "x y", "\x82\xA0\x82\xA2\x82\xA4",  // あいう
        "\x81\x42",                                // 。
        "\x81\x60\x81\x5F\xED\x40\x87\x40",        // ～＼纊①
        "\x83\x5B\x83\x5D\x95\x5C",                // ゼソ表: trail bytes "[", "]" and "\\"
        "\"", "'", ";", "=", "[", "]", "80", "-1", "+7", "12abc", "4294967297", "0000000000000000000000000000000001",
        " ", "\t", "\x1A", "\x0B", "\x0C", std::string(1, '\0'), "\x82", "\x80", "\xA0", "\xFD",
        "0x1F", "0o17", "0b101", "0X10", "-0x10", "0xffffffff",  // numbers with a prefix
        "\x81\xAD", "\x81\xE9", "\x85\x40", "\xEB\x9F", "\x82\x7F", "\x82 "};  // undefined codes
    std::string value;
    for (int n = Pick(0, 5); n > 0; --n) value += OneOf(pieces);
    if (Pick(0, 7) == 0) {
      const std::string quote = Pick(0, 1) ? "\"" : "'";
      value = quote + value + (Pick(0, 3) ? quote : "");
    }
    if (Pick(0, 30) == 0) {
      for (int n = Pick(100, 700); n > 0; --n) value += "\x82\xA0" + std::string(Pick(0, 9) == 0 ? "a" : "");
    }
    return value;
  }

  std::string Line() {
    switch (Pick(0, 10)) {
      case 0:
      case 1: return Header();
      case 2: return Blanks() + (Pick(0, 1) ? ";" : "") + Value();  // a comment or a line without "="
      case 3: return Blanks() + Name() + Blanks();
      case 4: return "";
      default: return Blanks() + Name() + Blanks() + "=" + Blanks() + Value() + Blanks();
    }
  }

  std::mt19937_64 random_;
};

class ProfileDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "the system must read files in code page 932 (LANG=ja_JP.UTF-8)"; }

  // Writes the bytes to a file of a name not used before, so that no
  // reading of an earlier file that the system keeps can answer.
  std::filesystem::path Write(const std::string& bytes) {
    const std::filesystem::path file = dir_.file().parent_path() / ("f" + std::to_string(files_++) + ".ini");
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // The text with the code of each character outside printable ASCII.
  static std::string Codes(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
      char code[10];
      std::snprintf(code, sizeof code, c >= 0x20 && c < 0x7F ? "%c" : "<%04X>", static_cast<unsigned>(c));
      out += code;
    }
    return out;
  }

  static std::string Show(const std::string& bytes, const Difference& difference) {
    std::ostringstream out;
    out << "file: \"" << Escaped(bytes) << "\"\nkey " << difference.what << "\n  program: \""
        << Codes(difference.ours) << "\"\n  system:  \"" << Codes(difference.system) << "\"";
    return out.str();
  }

  testing::SentenceDir dir_;
  int files_ = 0;
};

// Drops lines and bytes from a differing file while the difference stays,
// so that a failure shows the smallest file found.
std::string Shrink(std::string bytes, DWORD cut, const std::function<std::filesystem::path(const std::string&)>& write) {
  for (bool smaller = true; smaller;) {
    smaller = false;
    for (std::size_t length = bytes.size() / 2; length > 0 && !smaller; length /= 2) {
      for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
        std::string candidate = bytes.substr(0, at) + bytes.substr(at + length);
        if (Compare(write(candidate), candidate, cut)) {
          bytes = std::move(candidate);
          smaller = true;
          break;
        }
      }
    }
  }
  return bytes;
}

TEST_F(ProfileDifferentialTest, RandomHandEditedFilesReadAsTheSystemReadsThem) {
  const std::uint64_t seed = EnvNumber("PELMORA_DIFFERENTIAL_SEED", std::random_device{}());
  const std::uint64_t count = EnvNumber("PELMORA_DIFFERENTIAL_FILES", 10000);
  FileGenerator generator(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string bytes = generator.File();
    const DWORD cut = generator.Cut();
    if (!Compare(Write(bytes), bytes, cut)) continue;
    const std::string smallest = Shrink(bytes, cut, [&](const std::string& b) { return Write(b); });
    const std::optional<Difference> difference = Compare(Write(smallest), smallest, cut);
    FAIL() << "file " << i << " of seed " << seed << " (PELMORA_DIFFERENTIAL_SEED=" << seed
           << " replays it), shrunk:\n"
           << Show(smallest, *difference) << "\nas generated:\n"
           << Escaped(bytes);
  }
}

// Each form a number may take, read by both as MaxLen: prefixes, signs,
// blanks, quotation marks, and the first 29 characters the system reads.
TEST_F(ProfileDifferentialTest, NumberFormsReadAsTheSystemReadsThem) {
  const std::string zeros(28, '0');
  const std::vector<std::string> values = {
      "0x10", "0o17", "0b101", "0X10", "0O17", "0B101", "0x", "0xg", "0x1F", "0xff", "0xFF", "0b102", "0o8", "0b",
      "-0x10", "+0x10", "- 5", "+-5", "--5", " 0x10", "'0x10'", "' 0x10'", "'\x1A-0o7'", "0x7FFFFFFF", "0xFFFFFFFF",
      "0x100000001", "0b" + std::string(33, '1'), "4294967297", "-2147483649", "064", "+064", "12abc", "６４",
      zeros + "5", zeros + "05", zeros + "005", "'" + zeros + "05'", "\"" + zeros + "005\"",
      "-" + zeros + "5", "0x" + std::string(26, '0') + "1", "0x" + std::string(27, '0') + "1", "'\x0B" + zeros + "5'",
      "\x82\xA0" + zeros, "\x81\xAD" "5", "'12" + std::string(30, ' ') + "'",
      "'" + zeros.substr(1) + "5'", "'" + zeros + "5\t'"};
  std::string differences;
  for (const std::string& value : values) {
    const std::string bytes = "[Sentences]\r\nMaxLen=" + value + "\r\n";
    const std::filesystem::path file = Write(bytes);
    const int mine = GetPrivateProfileInt(ProfileFile(bytes), kSection, "MaxLen", 64);
    const int system = static_cast<int>(GetPrivateProfileIntA(kSection, "MaxLen", 64, file.string().c_str()));
    if (mine != system) {
      differences += "\"" + Escaped(value) + "\": program " + std::to_string(mine) + ", system " +
                     std::to_string(system) + "\n";
    }
  }
  EXPECT_TRUE(differences.empty()) << differences;
}

TEST_F(ProfileDifferentialTest, FuzzerSeedsReadAsTheSystemReadsThem) {
  for (const auto& seed : std::filesystem::directory_iterator(PELMORA_FUZZ_CORPUS)) {
    std::ifstream in(seed.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const DWORD cut : {1u, 2u, 3u, 4u, 5u, 8u, 13u, 66u}) {
      const std::optional<Difference> difference = Compare(Write(bytes), bytes, cut);
      ASSERT_FALSE(difference) << seed.path().filename().string() << ":\n" << Show(bytes, *difference);
    }
  }
}

}  // namespace
}  // namespace pelmora

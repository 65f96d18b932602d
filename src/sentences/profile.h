// Reads initialization ("profile") files the way the Windows profile
// functions read them, so that sentence files written for those functions
// read the same here. Only reading is supported.
//
// Accepted syntax, line by line; lines end in CR LF, LF or a lone CR. Blanks
// are space, tab, VT, FF and ^Z (0x1A, a DOS end-of-file mark).
//   [name]       starts the section `name`: the header runs from the "[" to
//                the last "]" of the line ("[a]]" names "a]"); blanks around
//                the name are ignored, and so is anything after that "]". A
//                line that starts with "[" but holds no "]" is no header,
//                and the section before it goes on.
//   name=value   a key of the current section; blanks around the name and
//                around the value are ignored. A ";" inside a value is part
//                of it. A value longer than one character that starts and
//                ends with the same quotation mark (' or ") loses those two
//                marks. A zero byte ends the value.
//   name         a key with an empty value, which hides a later key of the
//                same name as any first key does.
// No line before the first section header is a key, nor is an empty one. A
// line that starts with ";" is a key of a name that starts with ";", which no
// lookup asks for: a comment.
// Section and key names match without regard to ASCII case. Only the first
// section of a name is searched, and in it the first key of a name wins.
// The file may be code page 932, UTF-8, UTF-16, EUC-JP or ISO-2022-JP (see
// file_encoding.h); in code page 932 the second byte of a two-byte character
// is never taken for a "]".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "text/file_encoding.h"

namespace pelmora {

// How GetPrivateProfileInt read a value into its number, step by step, so
// that what is said about the number follows from how it was read. The
// system reads no more than the value's first kNumberCharacters characters;
// after blanks and a sign, "0x", "0o" or "0b" (in lower case) make the digits
// hexadecimal, octal or binary; the digits end at the first character that
// is none, and the number is taken modulo 2^32 as a signed 32-bit number.
// A value in quotation marks counts without them.
struct NumberReading {
  static constexpr std::size_t kNumberCharacters = 29;

  std::int32_t number = 0;
  bool absent = false;        // no value, or an empty one: the default
  bool blanks = false;        // blanks before the number (inside quotation marks)
  char sign = 0;              // '+', '-' or 0
  std::string_view prefix;    // "0x", "0o", "0b" or empty
  int base = 10;              // what the prefix makes it
  std::string_view digits;    // the digits read
  std::string_view rest;      // what follows them, unread, without trailing blanks
  bool cut = false;           // the number went on past kNumberCharacters
  bool wrapped = false;       // as written, outside the signed 32-bit range
};

// A line of a section read as a key: the name, and the value as ForEachKey gives it.
struct KeyLine {
  std::string_view name;
  std::string_view value;
};

// The value of a key as ForEachKey hands it to its visitor: read from the
// rest of its line only when asked for, as most keys of a pass are looked at
// by their name alone. A visitor that takes a std::string_view gets the value.
class KeyValue {
 public:
  explicit KeyValue(std::string_view after_equals) : after_equals_(after_equals) {}
  std::string_view get() const;
  operator std::string_view() const { return get(); }

 private:
  std::string_view after_equals_;  // all of the line after its "=", or nothing for a name alone
};

class ProfileFile {
 public:
  // Files larger than this are refused rather than held in memory.
  static constexpr std::uint64_t kMaxBytes = 256ull << 20;

  // Reads the file's current content from `files`, or says why it cannot.
  static Result<std::shared_ptr<const ProfileFile>, FileError> Read(const FileSystem& files,
                                                                    const std::filesystem::path& path);

  // The content of a file, in any of its encodings.
  explicit ProfileFile(FileContent content);
  explicit ProfileFile(std::string bytes) : ProfileFile(FileContent(std::move(bytes))) {}
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;

  Encoding encoding() const { return guess_.encoding; }
  // The encoding with the reason it was chosen.
  const EncodingGuess& encoding_guess() const { return guess_; }

  // The file's bytes as read, in its own encoding.
  std::string_view content() const { return content_.bytes(); }

  // The content in parseable form (see ToParseable): the text that names and
  // values point into.
  std::string_view text() const { return text_; }

  // Calls visit(name, value) for each key of the first section named
  // `section`, in file order, repeated names included (the first of a name is
  // the one that counts), until visit returns false. The value (a KeyValue)
  // is the text after "=", without its blanks, up to a zero byte, and
  // without its quotation marks, in parseable form (see ToParseable). One
  // call is one pass over the file: to look up many keys, gather what they
  // need in one call.
  // Returns whether the file has the section.
  template <typename Visit>
  bool ForEachKey(std::string_view section, Visit visit) const;

  // Like ForEachKey, for the lines of a section that start from `from` (an
  // offset in text() where a line of the section starts, or where a key's
  // name does) up to `until` or the section's end.
  template <typename Visit>
  void ForEachKeyFrom(std::size_t from, std::size_t until, Visit visit) const;

  // The value of the key whose name starts at `offset` in text(), as
  // ForEachKey gives it: one line read again, for an index that keeps the
  // place of a key rather than its value.
  std::string_view ValueOfKeyAt(std::size_t offset) const;

  // Calls visit(number, line) for each line of the text in parseable form,
  // numbered from 1, split at LF, CR LF or a lone CR, without the blanks it
  // starts with and without its line end, until visit returns false.
  template <typename Visit>
  void ForEachLine(Visit visit) const {
    ForEachLineFrom(0, 1, visit);
  }

  // Like ForEachLine, from the line that starts at `from` in text() (or
  // whose blanks end there), which is numbered `number`.
  template <typename Visit>
  void ForEachLineFrom(std::size_t from, std::size_t number, Visit visit) const;

  // A value from ForEachKey as GetPrivateProfileString returns it.
  std::u16string Decode(std::string_view value, std::uint64_t size) const;

  // A value from ForEachKey (nullopt when absent) as
  // GetPrivateProfileInt reads it. This is where every number of the file
  // is read.
  static NumberReading ReadNumber(std::optional<std::string_view> value, std::int32_t default_value);

  // The line (as ForEachLine gives it, of no section header) as a key;
  // nullopt when it is empty, and so none.
  static std::optional<KeyLine> ParseKey(std::string_view line);

  // The value of a key line: the text after "=", without its blanks, up to a
  // zero byte, and then without its quotation marks.
  static std::string_view ValueOf(std::string_view after_equals) {
    std::string_view value = Trim(after_equals);
    value = value.substr(0, value.find('\0'));
    const bool quoted =
        value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
  }

  // Whether two section or key names are the same name: ASCII letters match
  // in either case, all other bytes only themselves.
  static bool NamesMatch(std::string_view a, std::string_view b);

  // The name of the section that the line (as ForEachLine gives it) starts,
  // blanks removed; nullopt when the line is no section header.
  std::optional<std::string_view> SectionName(std::string_view line) const;

  // Whether the byte is a blank, which names and values lose at their ends.
  static constexpr bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\x0B' || c == '\x0C' || c == '\x1A'; }

  // Without the blanks around it, as names and values are read.
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
  }

 private:
  // The first LF or CR in [p, end), or end.
  static const char* FindLineBreak(const char* p, const char* end);
  // Splits off the line that starts at p, without its leading blanks and its
  // line end; returns where the next line starts.
  static const char* SplitLine(const char* p, const char* end, std::string_view& line);
  // The name of a key line (nullopt when it is empty, and so none) and, in
  // `after_equals`, the rest of the line after its "=".
  static std::optional<std::string_view> SplitKey(std::string_view line, std::string_view& after_equals);

  FileContent content_;
  EncodingGuess guess_;
  std::string converted_;  // the parseable form, when it is not the content itself
  std::string_view text_;  // in parseable form
};

// LF, CR LF or a lone CR ends a line.
inline const char* ProfileFile::SplitLine(const char* p, const char* end, std::string_view& line) {
  const char* const line_end = FindLineBreak(p, end);
  const char* next = line_end == end ? end : line_end + 1;
  if (next < end && line_end[0] == '\r' && next[0] == '\n') ++next;
  while (p < line_end && IsBlank(*p)) ++p;
  line = std::string_view(p, line_end - p);
  return next;
}

template <typename Visit>
void ProfileFile::ForEachLineFrom(std::size_t from, std::size_t number, Visit visit) const {
  std::string_view line;
  for (const char *p = text_.data() + from, *end = text_.data() + text_.size(); p < end; ++number) {
    p = SplitLine(p, end, line);
    if (!visit(number, line)) return;
  }
}

// Defined here so that each visitor is compiled into the loop: this loop is
// what reading a file's keys costs, so it touches each byte as few times as
// it can, and calls nothing per key that it need not.
template <typename Visit>
bool ProfileFile::ForEachKey(std::string_view section, Visit visit) const {
  std::string_view line;
  for (const char *p = text_.data(), *end = p + text_.size(); p < end;) {
    p = SplitLine(p, end, line);
    const std::optional<std::string_view> name = SectionName(line);
    if (name && NamesMatch(*name, section)) {
      ForEachKeyFrom(static_cast<std::size_t>(p - text_.data()), text_.size(), visit);
      return true;
    }
  }
  return false;
}

template <typename Visit>
void ProfileFile::ForEachKeyFrom(std::size_t from, std::size_t until, Visit visit) const {
  std::string_view line;
  const char* const end = text_.data() + text_.size();
  const char* const stop = text_.data() + std::min(until, text_.size());
  for (const char* p = text_.data() + from; p < stop;) {
    p = SplitLine(p, end, line);
    if (SectionName(line)) return;
    std::string_view after_equals;
    if (const std::optional<std::string_view> name = SplitKey(line, after_equals);
        name && !visit(*name, KeyValue(after_equals))) {
      return;
    }
  }
}

inline std::optional<std::string_view> ProfileFile::SplitKey(std::string_view line, std::string_view& after_equals) {
  // Names are short: a loop finds the "=" sooner than a call would.
  std::size_t equals = 0;
  while (equals < line.size() && line[equals] != '=') ++equals;
  after_equals = equals == line.size() ? std::string_view() : line.substr(equals + 1);
  // A name alone is a key without a value.
  const std::string_view name = Trim(line.substr(0, equals));
  if (name.empty() && equals == line.size()) return std::nullopt;
  return name;
}

inline std::optional<KeyLine> ProfileFile::ParseKey(std::string_view line) {
  std::string_view after_equals;
  const std::optional<std::string_view> name = SplitKey(line, after_equals);
  if (!name) return std::nullopt;
  return KeyLine{*name, ValueOf(after_equals)};
}

inline std::string_view KeyValue::get() const { return ProfileFile::ValueOf(after_equals_); }

}  // namespace pelmora

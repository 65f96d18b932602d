// pelmora --check: the report on the sentence file, written line by line as
// the check finds its findings, with only so many of each kind.
#include <array>
#include <string>

#include "app/check_wording.h"
#include "app/file_check.h"
#include "app/quiz.h"
#include "app/unforeseen.h"
#include "sentences/sentence_file.h"
#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// The number with its digits grouped by three: 4,999,980.
std::u16string GroupedDecimal(std::size_t number) {
  const std::u16string digits = DecimalText(static_cast<std::int64_t>(number));
  std::u16string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += u',';
    grouped += digits[i];
  }
  return grouped;
}

// The report's lines as they are written. Once a piece could not be
// written the report ends there: nothing more is written, and no more
// findings are worded.
class ReportLines {
 public:
  explicit ReportLines(const ReportWriter& write) : write_(write) {}

  void Put(const std::u16string& lines) {
    written_ = written_ && write_(VisibleLines(lines, u"\r\n"));
  }
  bool written() const { return written_; }

 private:
  const ReportWriter& write_;
  bool written_ = true;
};

// Writes each finding as a line of the report, "file:line: message", up to
// kShownPerKind of a kind; the rest of a kind it counts, for one line each
// at the end.
class CappedReport final : public FindingSink {
 public:
  CappedReport(std::u16string name, ReportLines& out) : name_(std::move(name)), out_(out) {}

  void Line(std::size_t line, const std::u16string& message) {
    out_.Put(name_ + (line > 0 ? u":" + DecimalText(static_cast<std::int64_t>(line)) : u"") + u": " + message + u"\r\n");
  }

  void Add(CheckFinding finding) override {
    Kind& kind = kinds_[static_cast<std::size_t>(finding.kind)];
    any_ = true;
    if (++kind.count > kShownPerKind) return;
    if (kind.count == 1) kind.first = finding.message;
    Line(finding.line, finding.message);
  }

  bool Wants(FindingKind kind) const override {
    return out_.written() && kinds_[static_cast<std::size_t>(kind)].count < kShownPerKind;
  }

  // One line for each kind with findings not shown: how many, and what the
  // first of the kind said.
  void Finish() {
    for (const Kind& kind : kinds_) {
      if (kind.count <= kShownPerKind) continue;
      Line(0, u"… ほか " + GroupedDecimal(kind.count - kShownPerKind) + u" 行（同じ種類: " + kind.first + u"）");
    }
  }

  bool any() const { return any_; }

 private:
  struct Kind {
    std::size_t count = 0;
    std::u16string first;  // the first message of the kind
  };
  std::u16string name_;
  ReportLines& out_;
  std::array<Kind, static_cast<std::size_t>(FindingKind::kKinds)> kinds_;
  bool any_ = false;  // whether there was a finding at all
};

int WriteReport(const std::filesystem::path& executable, const FileSystem& files, const ReportWriter& write) {
  ReportLines out(write);
  // Read as a start of the quiz reads it, index and all.
  const Result<SentenceFile, SentenceFileError> file = SentenceFile::Open(files, SentenceFilePath(executable));
  if (!file.ok()) {
    out.Put(file.error().message + u"\r\n");
    return 1;
  }
  CappedReport report(file.value().name(), out);
  report.Line(0, DescribeEncoding(file.value().file().encoding_guess()));
  const CheckVerdict verdict = CheckSentenceFile(file.value().file(), file.value().index(), report);
  report.Finish();
  if (!verdict.can_play) {
    report.Line(0, u"このファイルでは出題できません。");
  } else {
    report.Line(0, u"出題できる文は " + DecimalText(static_cast<std::int64_t>(verdict.playable)) + u" 個です。" +
                       (report.any() ? u"" : u"直す所は見つかりませんでした。"));
  }
  return verdict.can_play && out.written() ? 0 : 1;
}

}  // namespace

int CheckCommand(Platform& platform, const FileSystem& files, const ReportWriter& write) {
  return RunCatchingTheUnforeseen([&] { return WriteReport(platform.ExecutablePath(), files, write); },
                                  [&](const std::u16string& notice) {
                                    platform.ReportError(notice, std::u16string(frmPelmora::Caption));
                                  });
}

CheckReport CheckCommand(const std::filesystem::path& executable, const FileSystem& files) {
  CheckReport report{{}, 0};
  report.status = RunCatchingTheUnforeseen(
      [&] {
        return WriteReport(executable, files, [&](std::u16string_view piece) {
          report.text += piece;
          return true;
        });
      },
      [&](const std::u16string& notice) { report.text += VisibleLines(notice, u"\r\n") + u"\r\n"; });
  return report;
}

}  // namespace pelmora

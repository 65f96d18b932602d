#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cstdio>

#include "platform/posix/locale_text.h"
#include "platform/qt/dialog_style.h"
#include "platform/qt/message_dialog.h"
#include "platform/qt/question_dialog.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// The program takes no command line, so Qt is not shown the real one either.
int qt_argc = 1;
char qt_program_name[] = "pelmora";
char* qt_argv[] = {qt_program_name, nullptr};

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

// A message holds CR LF line breaks, as the quiz writes them; a label breaks
// lines at "\n".
void ShowMessage(Notice kind, const std::u16string& message, const std::u16string& title,
                 const QFont& reading_font) {
  MessageDialog box(kind, ToQString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")), ToQString(title),
                    reading_font);
  box.exec();
}

}  // namespace

// No application display name is set: Qt would append it to every title.
QtPlatform::QtPlatform() : application_(std::make_unique<QApplication>(qt_argc, qt_argv)) {
  // Ties the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.pelmora.pelmora"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pelmora")));
  // Qt's own button texts ("Cancel") in the player's language, where Qt has them.
  auto* translator = new QTranslator(application_.get());
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    application_->installTranslator(translator);
  }
  reading_font_ = std::make_unique<QFont>(ReadingFont());
}

QtPlatform::~QtPlatform() = default;

bool QtPlatform::HasScreen() const { return QGuiApplication::primaryScreen() != nullptr; }

std::u16string QtPlatform::Ask(const std::u16string& prompt, const std::u16string& title) {
  QuestionDialog dialog(ToQString(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")), ToQString(title),
                        *reading_font_);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Answer().toStdU16String();
}

void QtPlatform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  ShowMessage(notice, message, title, *reading_font_);
}

void QtPlatform::ReportError(const std::u16string& message, const std::u16string& title) {
  // Standard error may be a terminal: the file's path in the message must not drive it.
  std::fprintf(stderr, "%s\n", EncodeForLocale(VisibleText(message)).c_str());
  std::fflush(stderr);
  ShowMessage(Notice::kError, message, title, *reading_font_);
}

}  // namespace pelmora

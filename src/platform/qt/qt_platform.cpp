#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QTranslator>
#include <cstdio>

#include "platform/qt/dialog_style.h"
#include "platform/qt/question_dialog.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// The program takes no command line, so Qt is not shown the real one either.
int qt_argc = 1;
char qt_program_name[] = "pelmora";
char* qt_argv[] = {qt_program_name, nullptr};

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

// Labels show the text as it is: a sentence like "<b>" is not markup. The
// message (a verdict, the whole sentence, a notice) is in the reading font; a row
// of the box's grid as wide as the title needs keeps the title whole.
void ShowMessageBox(QMessageBox::Icon icon, const std::u16string& message, const std::u16string& title) {
  QMessageBox box(icon, ToQString(title), ToQString(message), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setFont(ReadingFont());
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()) - margins.left() - margins.right(), 0),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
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
}

QtPlatform::~QtPlatform() = default;

std::u16string QtPlatform::Ask(const std::u16string& prompt, const std::u16string& title) {
  QuestionDialog dialog(ToQString(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")), ToQString(title));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Answer().toStdU16String();
}

void QtPlatform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  ShowMessageBox(notice == Notice::kWarning ? QMessageBox::Warning : QMessageBox::Information, message, title);
}

void QtPlatform::ReportError(const std::u16string& message, const std::u16string& title) {
  // Standard error may be a terminal: the file's path in the message must not drive it.
  std::fprintf(stderr, "%s\n", ToQString(VisibleText(message)).toLocal8Bit().constData());
  std::fflush(stderr);
  ShowMessageBox(QMessageBox::Critical, message, title);
}

}  // namespace pelmora

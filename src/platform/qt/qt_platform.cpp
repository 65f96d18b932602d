#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QString>
#include <QTranslator>
#include <algorithm>
#include <cstdio>

#include "platform/posix/locale_text.h"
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

// What kind of box it is, for a screen reader, which sees no icon.
QString KindOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Warning:
      return QStringLiteral("警告");
    case QMessageBox::Critical:
      return QStringLiteral("エラー");
    default:
      return QStringLiteral("情報");
  }
}

// A message too tall for the screen, at whatever size and scale, scrolls in
// the box, so that the whole box and its OK stay on the screen. Called once
// the box has laid itself out for its text.
void FitToScreen(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const QScreen* screen = box.screen() != nullptr ? box.screen() : DialogScreen();
  if (label == nullptr || grid == nullptr || screen == nullptr) return;
  const int room = static_cast<int>(screen->availableGeometry().height() * kScreenShare);
  const int excess = box.height() - room;
  if (excess <= 0) return;
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setBackgroundRole(QPalette::Window);
  const QSize label_size = label->size();
  delete grid->replaceWidget(label, scroll);
  scroll->setWidget(label);
  const int scroll_bar_width = scroll->verticalScrollBar()->sizeHint().width();
  const int height = std::max(label_size.height() - excess, label->fontMetrics().lineSpacing());
  scroll->setFixedSize(label_size.width() + scroll_bar_width, height);
  box.setFixedSize(box.width() + scroll_bar_width, box.height() - (label_size.height() - height));
}

// Labels show the text as it is: a sentence like "<b>" is not markup. The
// message (a verdict, the whole sentence, a notice) is in the reading font; a row
// of the box's grid as wide as the title needs keeps the title whole.
void ShowMessageBox(QMessageBox::Icon icon, const std::u16string& message, const std::u16string& title,
                    const QFont& reading_font) {
  QMessageBox box(icon, ToQString(title), ToQString(message), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleDescription(KindOf(icon));
  if (auto* mark = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) mark->setAccessibleName(KindOf(icon));
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setFont(reading_font);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle(), reading_font) - margins.left() - margins.right(), 0),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.show();
  FitToScreen(box);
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
  ShowMessageBox(notice == Notice::kWarning ? QMessageBox::Warning : QMessageBox::Information, message, title,
                 *reading_font_);
}

void QtPlatform::ReportError(const std::u16string& message, const std::u16string& title) {
  // Standard error may be a terminal: the file's path in the message must not drive it.
  std::fprintf(stderr, "%s\n", EncodeForLocale(VisibleText(message)).c_str());
  std::fflush(stderr);
  ShowMessageBox(QMessageBox::Critical, message, title, *reading_font_);
}

}  // namespace pelmora

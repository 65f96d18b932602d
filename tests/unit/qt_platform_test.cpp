// The real dialogs, run in Qt's offscreen platform and handled as a player
// would: the test waits for the modal dialog, reads it and answers it.
#include "platform/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/qt/dialog_style.h"

namespace pelmora {
namespace {

// The dialogs are shown in Qt's offscreen platform, to a Japanese player
// unless PELMORA_TEST_LOCALE names another locale.
QtPlatform& Platform() {
  static QtPlatform platform = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* locale = std::getenv("PELMORA_TEST_LOCALE");
    ::setenv("LC_ALL", locale != nullptr ? locale : "ja_JP.UTF-8", 1);
    return QtPlatform();
  }();
  return platform;
}

// Calls handle with the modal dialog of type T as soon as it is shown.
template <typename T>
void WhenShown(std::function<void(T*)> handle) {
  Platform();  // the timer needs the application's event loop
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, handle] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      handle(dialog);
    }
  });
  timer->start();
}

QTextEdit* PromptOf(QDialog* dialog) { return dialog->findChild<QTextEdit*>(QStringLiteral("prompt")); }
QLineEdit* AnswerOf(QDialog* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("answer")); }

TEST(QtAskTest, ShowsPromptAndTitleWithAnEmptyFieldAndReturnsTheText) {
  WhenShown<QDialog>([](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("問題だよん - ペルモラ"));
    const QTextEdit* prompt = PromptOf(dialog);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->toPlainText(), QStringLiteral("抜けた一文字は何でしょう?\n\n<b>○</b>くら"));
    EXPECT_TRUE(prompt->isReadOnly());
    QLineEdit* field = AnswerOf(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(dialog->focusWidget(), field);
    field->setText(QStringLiteral(" さ"));
    dialog->accept();
  });
  EXPECT_EQ(Platform().Ask(u"抜けた一文字は何でしょう?\r\n\r\n<b>○</b>くら", u"問題だよん - ペルモラ"), u" さ");
}

TEST(QtAskTest, ButtonsSpeakThePlayersLanguage) {
  WhenShown<QDialog>([](QDialog* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u',').toStdString();
    dialog->reject();
  });
  Platform().Ask(u"?", u"t");
}

TEST(QtAskTest, CancelledOrClosedGivesEmptyText) {
  WhenShown<QDialog>([](QDialog* dialog) {
    AnswerOf(dialog)->setText(QStringLiteral("さ"));
    dialog->reject();
  });
  EXPECT_EQ(Platform().Ask(u"?", u"t"), u"");

  WhenShown<QDialog>([](QDialog* dialog) {
    AnswerOf(dialog)->setText(QStringLiteral("さ"));
    dialog->close();
  });
  EXPECT_EQ(Platform().Ask(u"?", u"t"), u"");
}

// A screen reader, which reads a field's name and description when the
// field gets the focus, says the question and the puzzle; the prompt comes
// next with Tab, to be read character by character.
TEST(QtAskTest, TheAnswerFieldIsNamedByTheQuestionAndThePromptIsReachable) {
  bool seen = false;
  WhenShown<QDialog>([&](QDialog* dialog) {
    seen = true;
    QLineEdit* field = AnswerOf(dialog);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("抜けた一文字は何でしょう?"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("<b>○</b>くら"));
    QTextEdit* prompt = PromptOf(dialog);
    EXPECT_EQ(dialog->focusWidget(), field);
    EXPECT_EQ(field->nextInFocusChain(), prompt);
    EXPECT_TRUE(prompt->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(prompt->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(prompt)->text(QAccessible::Name),
              QStringLiteral("抜けた一文字は何でしょう?"));
    dialog->reject();
  });
  Platform().Ask(u"抜けた一文字は何でしょう?\r\n\r\n<b>○</b>くら", u"問題だよん - ペルモラ");
  EXPECT_TRUE(seen);
}

// With a colour scheme whose windows are dark and fields light, the prompt
// stays readable: it is drawn with the window's text colour on the window.
TEST(QtAskTest, ThePromptIsDrawnInTheWindowsColours) {
  Platform();
  const QPalette saved = QApplication::palette();
  QPalette scheme = saved;
  scheme.setColor(QPalette::Window, Qt::black);
  scheme.setColor(QPalette::WindowText, Qt::white);
  scheme.setColor(QPalette::Base, Qt::white);
  scheme.setColor(QPalette::Text, Qt::black);
  QApplication::setPalette(scheme);
  bool seen = false;
  WhenShown<QDialog>([&](QDialog* dialog) {
    seen = true;
    const QTextEdit* prompt = PromptOf(dialog);
    EXPECT_EQ(prompt->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_FALSE(prompt->viewport()->autoFillBackground());
    dialog->reject();
  });
  Platform().Ask(u"?\r\n\r\n○", u"t");
  QApplication::setPalette(saved);
  EXPECT_TRUE(seen);
}

// Sentences that do not fit one line of the screen, and one so long that
// even wrapped it does not fit the screen's height.
struct FitCase {
  const char* name;
  std::u16string sentence;
};

std::u16string Repeated(std::u16string_view text, std::size_t length) {
  std::u16string result;
  while (result.size() < length) result += text;
  result.resize(length);
  return result;
}

class QtFitTest : public ::testing::TestWithParam<FitCase> {};

bool Inside(const QRect& inner, const QRect& outer) { return outer.contains(inner); }

QLabel* MessageOf(QDialog* box) { return box->findChild<QLabel*>(QStringLiteral("message")); }
QAbstractButton* OnlyButtonOf(QDialog* box) {
  const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
  return buttons.size() == 1 ? buttons.front() : nullptr;
}

bool OnTheScreen(const QWidget* part, const QRect& screen) {
  return Inside(QRect(part->mapToGlobal(QPoint(0, 0)), part->size()), screen);
}

// The whole question dialog, its answer box and its buttons are on the
// screen, and no line of the prompt is wider than the prompt; so are the
// message box holding the sentence and its OK, and the message is as tall as
// its wrapped text (scrolling when the box cannot be).
TEST_P(QtFitTest, EachDialogIsWhollyOnTheScreen) {
  int seen = 0;
  WhenShown<QDialog>([&](QDialog* dialog) {
    ++seen;
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_TRUE(Inside(dialog->frameGeometry(), screen));
    QList<QWidget*> parts{PromptOf(dialog), AnswerOf(dialog)};
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) parts << button;
    for (const QWidget* part : parts) EXPECT_TRUE(OnTheScreen(part, screen)) << part->metaObject()->className();
    const QTextEdit* prompt = PromptOf(dialog);
    EXPECT_LE(prompt->document()->idealWidth(), prompt->viewport()->width());
    dialog->reject();
  });
  Platform().Ask(u"抜けた一文字は何でしょう?\r\n\r\n" + GetParam().sentence, u"問題だよん - ペルモラ");
  WhenShown<QDialog>([&](QDialog* box) {
    ++seen;
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(Inside(box->frameGeometry(), screen));
    const QAbstractButton* ok = OnlyButtonOf(box);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(OnTheScreen(ok, screen));
    const QLabel* message = MessageOf(box);
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    box->accept();
  });
  Platform().Tell(GetParam().sentence, Notice::kInformation, u"正解はこれっ");
  EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, QtFitTest,
    ::testing::Values(FitCase{"Short", u"○くら"},
                      FitCase{"Japanese100", Repeated(u"今日は駅前の本屋で新しい辞書を○いました。", 100)},
                      FitCase{"Latin200", Repeated(u"abcdefghij", 199) + u"○"},
                      FitCase{"Japanese5000", Repeated(u"今日は駅前の本屋で新しい辞書を○いました。", 5000)}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
  const char* name;
  Notice notice;
  QStyle::StandardPixmap icon;
  const char16_t* kind;  // what a screen reader is told in place of the icon
};

// The box shows the message as plain text, the icon of its kind and one OK
// button, the default; a screen reader is told it is an alert, and of which
// kind.
void ExpectBox(QDialog* box, const QString& message, QStyle::StandardPixmap icon, const QString& kind) {
  const QLabel* text = MessageOf(box);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), message);
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  auto* mark = box->findChild<QLabel*>(QStringLiteral("icon"));
  ASSERT_NE(mark, nullptr);
  const int size = mark->pixmap().width();
  EXPECT_EQ(mark->pixmap().toImage(), box->style()->standardIcon(icon, nullptr, box).pixmap(size, size).toImage());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
  EXPECT_EQ(accessible->text(QAccessible::Description), kind);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name), kind);
  auto* ok = qobject_cast<QPushButton*>(OnlyButtonOf(box));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text());
  EXPECT_TRUE(ok->isDefault());
}

class QtTellTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtTellTest, ShowsOneOkButtonAndTheIconOfTheNotice) {
  bool seen = false;
  WhenShown<QDialog>([&](QDialog* box) {
    seen = true;
    EXPECT_EQ(box->windowTitle(), QStringLiteral("正解はこれっ"));
    ExpectBox(box, QStringLiteral("さ<i>く</i>ら"), GetParam().icon, QString::fromUtf16(GetParam().kind));
    box->accept();
  });
  Platform().Tell(u"さ<i>く</i>ら", GetParam().notice, u"正解はこれっ");
  EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Styles, QtTellTest,
                         ::testing::Values(BoxCase{"Information", Notice::kInformation, QStyle::SP_MessageBoxInformation, u"情報"},
                                           BoxCase{"Exclamation", Notice::kWarning, QStyle::SP_MessageBoxWarning, u"警告"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the locale, the text to read is in a Japanese font: its "○" as
// wide as a kana, as a Japanese font draws it (a Latin font draws a smaller
// one), its family one that writes Japanese with Japanese forms; and it is
// clearly larger than the buttons' text.
void ExpectReadingFont(const QWidget* reading, const QWidget* other) {
  const QFontInfo info(reading->font());
  EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(info.family())) << info.family().toStdString();
  EXPECT_FALSE(info.family().contains(QRegularExpression(QStringLiteral("\\b(SC|TC|HK|KR)\\b"))))
      << info.family().toStdString();
  const QFontMetrics metrics(reading->font());
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("○")), metrics.horizontalAdvance(QStringLiteral("あ")));
  EXPECT_GE(info.pointSizeF(), 1.4 * QFontInfo(other->font()).pointSizeF());
}

TEST(QtReadingFontTest, QuestionAndAnswerAreInALargerJapaneseFont) {
  bool seen = false;
  WhenShown<QDialog>([&](QDialog* dialog) {
    seen = true;
    const QAbstractButton* button = dialog->findChild<QAbstractButton*>();
    ExpectReadingFont(PromptOf(dialog), button);
    ExpectReadingFont(AnswerOf(dialog), button);
    dialog->reject();
  });
  Platform().Ask(u"抜けた一文字は何でしょう?\r\n\r\n○くら", u"問題だよん - ペルモラ");
  EXPECT_TRUE(seen);
}

TEST(QtReadingFontTest, TheWholeSentenceIsInALargerJapaneseFont) {
  bool seen = false;
  WhenShown<QDialog>([&](QDialog* box) {
    seen = true;
    ExpectReadingFont(MessageOf(box), OnlyButtonOf(box));
    box->accept();
  });
  Platform().Tell(u"さくら", Notice::kInformation, u"正解はこれっ");
  EXPECT_TRUE(seen);
}

// A window manager cuts a title the window is too narrow for: each dialog
// leaves room for its whole title, however short its text.
TEST(QtTitleTest, EachDialogIsAsWideAsItsTitleNeeds) {
  const std::u16string title = u"不正解だぁ、しっかりしてよぉ - ペルモラのとても長い題";
  Platform();  // measuring needs the application's fonts
  const int needed = TitleBarWidth(QString::fromStdU16String(title), ReadingFont());
  WhenShown<QDialog>([&](QDialog* dialog) {
    EXPECT_GE(dialog->width(), needed);
    dialog->reject();
  });
  Platform().Ask(u"?", title);
  for (const Notice notice : {Notice::kInformation, Notice::kWarning}) {
    WhenShown<QDialog>([&](QDialog* box) {
      EXPECT_GE(box->width(), needed);
      box->accept();
    });
    Platform().Tell(u"?", notice, title);
  }
}

// The path in the message may hold control characters: the box shows them as
// plain text, standard error (maybe a terminal) in caret notation.
TEST(QtReportErrorTest, ShowsACriticalBoxAndWritesTheMessageToStandardError) {
  WhenShown<QDialog>([](QDialog* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ペルモラ"));
    ExpectBox(box, QStringLiteral("文のファイル /a\x1B]0;x\x07/default.dat がありません。"), QStyle::SP_MessageBoxCritical,
              QStringLiteral("エラー"));
    box->accept();
  });
  ::testing::internal::CaptureStderr();
  Platform().ReportError(u"文のファイル /a\x1B]0;x\x07/default.dat がありません。", u"ペルモラ");
  // Qt's offscreen platform may add warnings of its own after the message.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("文のファイル /a^[]0;x^G/default.dat がありません。\n", 0), 0u);
}

}  // namespace
}  // namespace pelmora

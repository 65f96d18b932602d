// The real dialogs, run in Qt's offscreen platform and handled as a player
// would: the test waits for the modal dialog, reads it and answers it.
#include "platform/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <functional>

namespace pelmora {
namespace {

// The dialogs are shown in Qt's offscreen platform, to a Japanese player.
QtPlatform& Platform() {
  static QtPlatform platform = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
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

TEST(QtAskTest, ShowsPromptAndTitleWithAnEmptyFieldAndReturnsTheText) {
  WhenShown<QInputDialog>([](QInputDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("問題だよん - ペルモラ"));
    const QLabel* label = dialog->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("抜けた一文字は何でしょう?\n\n<b>○</b>くら"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    QLineEdit* field = dialog->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    field->setText(QStringLiteral(" さ"));
    dialog->accept();
  });
  EXPECT_EQ(Platform().Ask(u"抜けた一文字は何でしょう?\r\n\r\n<b>○</b>くら", u"問題だよん - ペルモラ"), u" さ");
}

TEST(QtAskTest, ButtonsSpeakThePlayersLanguage) {
  WhenShown<QInputDialog>([](QInputDialog* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u',').toStdString();
    dialog->reject();
  });
  Platform().Ask(u"?", u"t");
}

TEST(QtAskTest, CancelledOrClosedGivesEmptyText) {
  WhenShown<QInputDialog>([](QInputDialog* dialog) {
    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("さ"));
    dialog->reject();
  });
  EXPECT_EQ(Platform().Ask(u"?", u"t"), u"");

  WhenShown<QInputDialog>([](QInputDialog* dialog) {
    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("さ"));
    dialog->close();
  });
  EXPECT_EQ(Platform().Ask(u"?", u"t"), u"");
}

struct BoxCase {
  const char* name;
  int style;
  QMessageBox::Icon icon;
};

class QtTellTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtTellTest, ShowsOneOkButtonAndTheIconOfTheStyle) {
  bool seen = false;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seen = true;
    EXPECT_EQ(box->windowTitle(), QStringLiteral("正解はこれっ"));
    EXPECT_EQ(box->text(), QStringLiteral("さ<i>く</i>ら"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), GetParam().icon);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
    box->buttons().front()->click();
  });
  Platform().Tell(u"さ<i>く</i>ら", GetParam().style, u"正解はこれっ");
  EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Styles, QtTellTest,
                         ::testing::Values(BoxCase{"Information", MB_ICONINFORMATION, QMessageBox::Information},
                                           BoxCase{"Exclamation", MB_ICONEXCLAMATION, QMessageBox::Warning}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path in the message may hold control characters: the box shows them as
// plain text, standard error (maybe a terminal) in caret notation.
TEST(QtReportErrorTest, ShowsACriticalBoxAndWritesTheMessageToStandardError) {
  WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ペルモラ"));
    EXPECT_EQ(box->text(), QStringLiteral("文のファイル /a\x1B]0;x\x07/default.dat がありません。"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->buttons().size(), 1);
    box->buttons().front()->click();
  });
  ::testing::internal::CaptureStderr();
  Platform().ReportError(u"文のファイル /a\x1B]0;x\x07/default.dat がありません。", u"ペルモラ");
  // Qt's offscreen platform may add warnings of its own after the message.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("文のファイル /a^[]0;x^G/default.dat がありません。\n", 0), 0u);
}

}  // namespace
}  // namespace pelmora

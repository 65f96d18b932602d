// The question dialog on a Linux desktop:
//
//   +- title -------------------------------+
//   | prompt, as written, wrapped to fit    |   "prompt": read-only text
//   | [answer                             ] |   "answer": a line edit
//   |                    [ OK ] [ Cancel ]  |   OK is the default button
//   +---------------------------------------+
//
// The prompt and the answer are in the reading font (ReadingFont). The dialog is as wide
// as its title needs and fits the screen it opens on, whatever the scale
// factor: the prompt wraps anywhere a line must break, and scrolls when even
// then it is too tall, so that the answer and the buttons stay on the screen.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class QDialogButtonBox;
class QLineEdit;
class QTextEdit;

namespace pelmora {

class QuestionDialog final : public QDialog {
 public:
  QuestionDialog(const QString& prompt, const QString& title, const QFont& reading_font);

  // The text in the answer box.
  QString Answer() const;

 private:
  void FitToScreen();

  QTextEdit* prompt_;
  QLineEdit* answer_;
  QDialogButtonBox* buttons_;
};

}  // namespace pelmora

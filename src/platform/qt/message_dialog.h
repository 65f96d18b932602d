// The message box on a Linux desktop, built like QuestionDialog:
//
//   +- title -------------------------------+
//   | (i)  message, as written, wrapped     |   "icon": the kind's icon
//   |                                       |   "message": a label
//   |                                [ OK ] |   OK is the default button
//   +---------------------------------------+
//
// The message is in the reading font (ReadingFont). The box is as wide as its
// title needs and fits the screen it opens on: the message wraps, and
// scrolls when even then it is too tall, so that OK stays on the screen.
// A screen reader is told the box is an alert, and of which kind, since it
// sees no icon.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include "platform/platform.h"

class QLabel;
class QShowEvent;

namespace pelmora {

class MessageDialog final : public QDialog {
 public:
  MessageDialog(Notice kind, const QString& message, const QString& title, const QFont& reading_font);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* FitToScreen(QWidget* buttons);

  QLabel* icon_;
  QLabel* message_;
};

}  // namespace pelmora

#include "platform/qt/question_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/dialog_style.h"
#include "platform/reading_text.h"

namespace pelmora {
namespace {

int Ceil(qreal value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

QuestionDialog::QuestionDialog(const QString& prompt, const QString& title, const QFont& reading_font)
    : prompt_(new QTextEdit), answer_(new QLineEdit), buttons_(new QDialogButtonBox) {
  setWindowTitle(title);

  // The prompt as plain text: a sentence like "<b>" is not markup.
  prompt_->setObjectName(QStringLiteral("prompt"));
  prompt_->setFont(reading_font);
  prompt_->setPlainText(prompt);
  prompt_->setReadOnly(true);
  // Reached with Tab after the answer and read character by character, to
  // check a kanji; drawn like a label, on the window's background.
  prompt_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  prompt_->setFocusPolicy(Qt::TabFocus);
  prompt_->setFrameShape(QFrame::NoFrame);
  prompt_->viewport()->setAutoFillBackground(false);
  QPalette palette = prompt_->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setBrush(group, QPalette::Text, palette.brush(group, QPalette::WindowText));
  }
  prompt_->setPalette(palette);
  prompt_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  prompt_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Japanese has no blanks between words; a line also breaks inside a run of
  // letters too long for it.
  prompt_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  prompt_->document()->setDocumentMargin(0);

  answer_->setObjectName(QStringLiteral("answer"));
  answer_->setFont(reading_font);
  // A screen reader says the question when the answer gets the focus, and
  // the puzzle after it: the prompt's first paragraph and the rest.
  const qsizetype question_end = prompt.indexOf(QLatin1String("\n\n"));
  const QString question = question_end < 0 ? prompt : prompt.left(question_end);
  answer_->setAccessibleName(question);
  if (question_end >= 0) answer_->setAccessibleDescription(prompt.mid(question_end + 2));
  prompt_->setAccessibleName(question);

  buttons_->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(answer_);
  layout->addWidget(buttons_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(answer_, prompt_);
  answer_->setFocus();
  FitToScreen();
}

QString QuestionDialog::Answer() const { return answer_->text(); }

// Gives the prompt its size: as wide as its text, up to a comfortable line
// length and the screen's width, and at least as wide as the title and the
// buttons need; as tall as its wrapped text, up to what the screen leaves.
void QuestionDialog::FitToScreen() {
  const QScreen* screen = DialogScreen();
  if (screen == nullptr) return;  // none to fit
  const QRect area = screen->availableGeometry();
  const QMargins margins = layout()->contentsMargins();
  const int spacing = layout()->spacing();
  const int max_dialog_width = static_cast<int>(area.width() * kScreenShare);
  const int max_dialog_height = static_cast<int>(area.height() * kScreenShare);
  const int scroll_bar_width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, prompt_);

  QTextDocument* text = prompt_->document();
  text->setTextWidth(-1);
  const int natural_width = Ceil(text->idealWidth());
  const int line_width = prompt_->fontMetrics().horizontalAdvance(QChar(u'あ')) * kReadingLineCharacters;
  const int title_width = TitleBarWidth(windowTitle(), prompt_->font()) - margins.left() - margins.right();
  const int needed_width = std::max(title_width, buttons_->sizeHint().width());
  const int max_width = max_dialog_width - margins.left() - margins.right();
  int width = std::min(std::max(std::min(natural_width, line_width), needed_width), max_width);

  text->setTextWidth(width);
  int height = Ceil(text->size().height());
  const int room = max_dialog_height - margins.top() - margins.bottom() - 2 * spacing -
                   answer_->sizeHint().height() - buttons_->sizeHint().height();
  if (height > room) {
    // Too tall even wrapped: the prompt scrolls, its scroll bar beside the text.
    height = std::max(room, prompt_->fontMetrics().lineSpacing());
    prompt_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    width = std::min(width + scroll_bar_width, max_width);
  }
  prompt_->setFixedSize(width, height);
}

}  // namespace pelmora

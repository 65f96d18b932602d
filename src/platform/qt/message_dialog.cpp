#include "platform/qt/message_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

#include "platform/qt/dialog_style.h"
#include "platform/reading_text.h"

namespace pelmora {
namespace {

// What kind of box it is, for a screen reader, which sees no icon.
QString KindName(Notice kind) {
  switch (kind) {
    case Notice::kWarning: return QStringLiteral("警告");
    case Notice::kError: return QStringLiteral("エラー");
    case Notice::kInformation: break;
  }
  return QStringLiteral("情報");
}

QStyle::StandardPixmap IconOf(Notice kind) {
  switch (kind) {
    case Notice::kWarning: return QStyle::SP_MessageBoxWarning;
    case Notice::kError: return QStyle::SP_MessageBoxCritical;
    case Notice::kInformation: break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// The box's role for assistive technologies: an alert, as a screen reader
// announces one, rather than a plain dialog.
QAccessibleInterface* AlertFactory(const QString& class_name, QObject* object) {
  auto* box = dynamic_cast<MessageDialog*>(object);
  if (box == nullptr || class_name != QLatin1String("QDialog")) return nullptr;
  return new QAccessibleWidget(box, QAccessible::AlertMessage);
}

}  // namespace

MessageDialog::MessageDialog(Notice kind, const QString& message, const QString& title,
                             const QFont& reading_font)
    : icon_(new QLabel), message_(new QLabel) {
  static const bool factory_installed = (QAccessible::installFactory(AlertFactory), true);
  (void)factory_installed;
  setWindowTitle(title);
  setAccessibleDescription(KindName(kind));

  const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setObjectName(QStringLiteral("icon"));
  icon_->setPixmap(style()->standardIcon(IconOf(kind), nullptr, this).pixmap(icon_size, icon_size));
  icon_->setAccessibleName(KindName(kind));

  // The message as plain text: a sentence like "<b>" is not markup.
  message_->setObjectName(QStringLiteral("message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setText(message);
  message_->setFont(reading_font);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(
      Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon_, 0, 0, Qt::AlignTop);
  grid->addWidget(FitToScreen(buttons), 0, 1);
  grid->addWidget(buttons, 1, 0, 1, 2);
  // A row as wide as the title needs keeps the title whole, as far as the
  // screen allows.
  int title_width = TitleBarWidth(title, reading_font);
  if (const QScreen* screen = DialogScreen()) {
    title_width = std::min(title_width, static_cast<int>(screen->availableGeometry().width() * kScreenShare));
  }
  const QMargins margins = grid->contentsMargins();
  grid->addItem(new QSpacerItem(title_width - margins.left() - margins.right(), 0), 2, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  ok->setFocus();
}

void MessageDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

// Gives the message its size: as wide as its text, up to a comfortable line
// length and the screen's width; as tall as its wrapped text, up to what the
// screen leaves. Returns what holds the message in the box: the message
// itself, or a scroll area around it when it is too tall.
QWidget* MessageDialog::FitToScreen(QWidget* buttons) {
  const QScreen* screen = DialogScreen();
  if (screen == nullptr) return message_;  // none to fit
  const QRect area = screen->availableGeometry();
  const QStyle* box_style = style();
  const int margins = box_style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this) +
                      box_style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this);
  const int vertical_margins = box_style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this) +
                               box_style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this);
  const int spacing = std::max(box_style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this),
                               box_style->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));
  const int scroll_bar_width = box_style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, message_);
  const int max_width = static_cast<int>(area.width() * kScreenShare) - margins - icon_->sizeHint().width() -
                        spacing - scroll_bar_width;
  const int room = static_cast<int>(area.height() * kScreenShare) - vertical_margins - spacing -
                   buttons->sizeHint().height();

  const QFontMetrics metrics = message_->fontMetrics();
  const int natural_width = metrics.boundingRect(QRect(), Qt::TextExpandTabs, message_->text()).width() + 1;
  const int line_width = metrics.horizontalAdvance(QChar(u'あ')) * kReadingLineCharacters;
  const int width = std::max(std::min({natural_width, line_width, max_width}), 1);
  const int height = message_->heightForWidth(width);
  message_->setFixedSize(width, height);
  if (height <= room) return message_;

  // Too tall even wrapped: the message scrolls, its scroll bar beside the text.
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setBackgroundRole(QPalette::Window);
  scroll->setWidget(message_);
  scroll->setFixedSize(width + scroll_bar_width, std::max(room, metrics.lineSpacing()));
  return scroll;
}

}  // namespace pelmora

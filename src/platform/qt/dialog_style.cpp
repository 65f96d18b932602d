#include "platform/qt/dialog_style.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <cmath>

#include "platform/reading_text.h"

namespace pelmora {
namespace {

// Families that draw Japanese with Japanese glyph forms, best first: the
// Japanese cuts of the pan-CJK families, then families made for Japanese.
const char* const kJapaneseFamilies[] = {
    "Noto Sans CJK JP", "Noto Sans JP", "Source Han Sans JP", "Source Han Sans", "IPAexGothic", "IPAPGothic",
    "IPAGothic",        "TakaoPGothic", "VL PGothic",         "Yu Gothic UI",    "Meiryo UI",   "Hiragino Sans",
};

// Cuts of pan-CJK families for Chinese or Korean, which write Japanese too
// but with those languages' glyph forms; and fonts that only fill gaps.
bool HasOtherForms(const QString& family) {
  static const QRegularExpression other(QStringLiteral("\\b(SC|TC|HK|KR|CN|TW|K|Fallback)\\b"));
  return other.match(family).hasMatch();
}

// Looked up in the list of installed families rather than one by one with
// QFontDatabase::hasFamily, which asks fontconfig to resolve each name as an
// alias: a dozen of those cost more than showing the whole dialog.
QStringList JapaneseFamilies() {
  const QStringList installed = QFontDatabase::families();
  QStringList families;
  for (const char* family : kJapaneseFamilies) {
    if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) families << QString::fromLatin1(family);
  }
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (!families.contains(family) && !HasOtherForms(family) && !QFontDatabase::isPrivateFamily(family)) {
      families << family;
    }
  }
  return families;
}

}  // namespace

QFont ReadingFont() {
  QFont font = QApplication::font();
  const QStringList families = JapaneseFamilies();
  if (!families.isEmpty()) font.setFamilies(families);
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * kReadingFontScale);
  } else {
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * kReadingFontScale)));
  }
  return font;
}

// Window managers draw titles in a font of their own, often larger and bold,
// and centre them between an icon and up to three buttons: the width allows a
// quarter more for the font, and the height of eight of its lines for those.
// Measured in the reading font's families at the desktop's size: the title is
// Japanese, those fonts are loaded already, and a Japanese character is as
// wide in bold. The desktop's own font would first have to search the system
// for a family that has Japanese, as slow as all the rest of the dialog.
int TitleBarWidth(const QString& title, const QFont& reading_font) {
  QFont font = QApplication::font();
  font.setFamilies(reading_font.families());
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(title) * 5 / 4 + 8 * metrics.height();
}

QScreen* DialogScreen() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace pelmora

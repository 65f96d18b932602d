#include "platform/qt/qt_platform_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "platform/posix/window_system.h"

namespace pelmora {
namespace {

std::u16string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::u16string() : QString::fromLocal8Bit(value).toStdU16String();
}

QStringList Candidates() {
  QStringList candidates =
      QString::fromStdU16String(Environment("QT_QPA_PLATFORM")).split(u';', Qt::SkipEmptyParts);
  if (!candidates.isEmpty()) return candidates;
  if (!Environment("WAYLAND_DISPLAY").empty()) candidates << QStringLiteral("wayland");
  if (!Environment("DISPLAY").empty()) candidates << QStringLiteral("xcb");
  return candidates;
}

// Whether a platform plugin with this key is installed where Qt looks for
// one, and loads (a library it needs may be missing).
bool PluginLoads(const QString& key) {
  for (const QString& path : QCoreApplication::libraryPaths()) {
    const QDir directory(path + QStringLiteral("/platforms"));
    for (const QString& file : directory.entryList(QDir::Files)) {
      QPluginLoader plugin(directory.filePath(file));
      const QJsonArray keys = plugin.metaData().value(u"MetaData").toObject().value(u"Keys").toArray();
      for (const auto& plugin_key : keys) {
        if (plugin_key.toString().compare(key, Qt::CaseInsensitive) == 0 && plugin.load()) return true;
      }
    }
  }
  return false;
}

// Why the window system the plugin needs does not answer; empty when it
// does, or when the plugin needs none that can be tried.
std::u16string WindowSystemFailure(const QString& key) {
  if (key.startsWith(u"wayland", Qt::CaseInsensitive)) {
    if (WaylandCompositorAnswers()) return {};
    const std::u16string name = Environment("WAYLAND_DISPLAY");
    if (name.empty()) return u"WAYLAND_DISPLAY が設定されていません";
    return u"WAYLAND_DISPLAY=" + name + u" の Wayland コンポジターに接続できません";
  }
  if (key.compare(u"xcb", Qt::CaseInsensitive) == 0) {
    if (XServerAnswers()) return {};
    const std::u16string name = Environment("DISPLAY");
    if (name.empty()) return u"DISPLAY が設定されていません";
    return u"DISPLAY=" + name + u" の X サーバーに接続できません";
  }
  return {};
}

}  // namespace

QtPlatformChoice ChooseQtPlatforms() {
  QStringList usable;
  std::u16string reasons;
  for (const QString& candidate : Candidates()) {
    const QString key = candidate.section(u':', 0, 0);  // "xcb:arguments" names the plugin xcb
    std::u16string failure = WindowSystemFailure(key);
    if (failure.empty() && !PluginLoads(key)) failure = u"Qt の " + key.toStdU16String() + u" プラグインを読み込めません";
    if (failure.empty()) {
      usable << candidate;
    } else {
      reasons += (reasons.empty() ? u"" : u"、") + failure;
    }
  }
  if (!usable.isEmpty()) return {usable.join(u';').toStdString(), {}};
  if (reasons.empty()) return {};  // nothing named: a console, or a login over SSH
  return {{}, u"ウィンドウを開けないため、端末で出題します（" + reasons + u"）。"};
}

}  // namespace pelmora

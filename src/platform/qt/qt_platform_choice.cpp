#include "platform/qt/qt_platform_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/posix/child_probe.h"
#include "platform/posix/resource_limits.h"
#include "platform/posix/window_system.h"
#include "platform/qt/scale_settings.h"

namespace pelmora {
namespace {

// Starting Qt takes a while on a busy machine; only a plugin stuck for good
// takes this long.
constexpr std::chrono::seconds kQtStartLimit{10};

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

// Where Qt looks for platform plugins, in its order: the folder that
// QT_QPA_PLATFORM_PLUGIN_PATH names, which holds the plugins themselves, then
// the "platforms" folder of each of Qt's library paths (QT_PLUGIN_PATH and
// Qt's own).
QStringList PluginFolders() {
  QStringList folders;
  if (const QString named = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !named.isEmpty()) folders << named;
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
  return folders;
}

// Whether a platform plugin with this key is installed where Qt looks for
// one, and loads (a library it needs may be missing). Qt's own plugin for a
// key is named libq<key>.so: that file is looked into first, and the others
// only when it is not the one.
bool PluginLoads(const QString& key) {
  const QString usual = QStringLiteral("libq") + key.toLower() + QStringLiteral(".so");
  for (const QString& folder : PluginFolders()) {
    const QDir directory(folder);
    QStringList files = directory.entryList(QDir::Files);
    if (files.removeOne(usual)) files.prepend(usual);
    for (const QString& file : files) {
      QPluginLoader plugin(directory.filePath(file));
      const QJsonArray keys = plugin.metaData().value(u"MetaData").toObject().value(u"Keys").toArray();
      for (const auto& plugin_key : keys) {
        if (plugin_key.toString().compare(key, Qt::CaseInsensitive) == 0 && plugin.load()) return true;
      }
    }
  }
  return false;
}

std::u16string Silent(const char* variable, const std::u16string& server) {
  const std::u16string name = Environment(variable);
  return QString::fromLatin1(variable).toStdU16String() + u"=" + name + u" の " + server + u"が応答しません";
}

std::u16string Unreachable(const char* variable, const std::u16string& server) {
  const std::u16string name = Environment(variable);
  const std::u16string setting = QString::fromLatin1(variable).toStdU16String();
  if (name.empty()) return setting + u" が設定されていません";
  return setting + u"=" + name + u" の " + server + u"に接続できません";
}

std::u16string Failure(ProbeResult result, const char* variable, const std::u16string& server) {
  if (result == ProbeResult::kYes) return {};
  return result == ProbeResult::kNoAnswer ? Silent(variable, server) : Unreachable(variable, server);
}

// Starts Qt with the plugin, in a child process that ends with it: some
// plugins abort or crash when they find no device to show windows on.
ProbeResult QtStartsWithScreen(const QString& candidate) {
  const QByteArray platform = candidate.toLocal8Bit();
  return ProbeInChild(
      [&platform] {
        ::setenv("QT_QPA_PLATFORM", platform.constData(), 1);
        int argc = 1;
        char name[] = "pelmora";
        char* argv[] = {name, nullptr};
        const QGuiApplication application(argc, argv);
        return QGuiApplication::primaryScreen() != nullptr;
      },
      kQtStartLimit);
}

QString PluginKey(const QString& candidate) {
  return candidate.section(u':', 0, 0);  // "xcb:arguments" names the plugin xcb
}

bool IsWayland(const QString& key) { return key.startsWith(u"wayland", Qt::CaseInsensitive); }
bool IsX(const QString& key) { return key.compare(u"xcb", Qt::CaseInsensitive) == 0; }

// Starts asking the window system that the candidate's plugin connects to,
// in a child process of its own; a probe without a child for a plugin that
// connects to none or is handed its connection.
ChildProbe AskServer(const QString& candidate) {
  const QString key = PluginKey(candidate);
  if (IsWayland(key)) return WaylandSocketHandedOver() ? ChildProbe(ProbeResult::kYes) : AskWaylandCompositor();
  if (IsX(key)) return AskXServer();
  return ChildProbe(ProbeResult::kYes);
}

// Why the window system the plugin connects to does not take it; empty when
// it does, or when the plugin connects to none.
std::u16string ServerFailure(const QString& key, ChildProbe& server) {
  if (IsWayland(key)) return Failure(server.Result(), "WAYLAND_DISPLAY", u"Wayland コンポジター");
  if (IsX(key)) return Failure(server.Result(), "DISPLAY", u"X サーバー");
  return {};
}

// Why the plugin will not show the dialogs; empty when it will. `server` has
// asked the window system it connects to, while the plugin is loaded here.
std::u16string PluginFailure(const QString& candidate, ChildProbe& server) {
  const QString key = PluginKey(candidate);
  const std::u16string plugin = u"Qt の " + key.toStdU16String() + u" プラグイン";
  if (IsWayland(key) && WaylandSocketHandedOver()) return {};
  const bool loads = PluginLoads(key);
  if (std::u16string failure = ServerFailure(key, server); !failure.empty()) return failure;
  if (!loads) return plugin + u"を読み込めません";
  if (IsWayland(key) || IsX(key)) return {};
  // Any other plugin is started once, to see that it finds a screen.
  const ProbeResult started = QtStartsWithScreen(candidate);
  if (started == ProbeResult::kNoAnswer) return plugin + u"が起動しません";
  if (started == ProbeResult::kNo) return plugin + u"に画面がありません";
  return {};
}

std::u16string TerminalFallbackLine(const std::u16string& reasons) {
  return u"ウィンドウを開けないため、端末で出題します（" + reasons + u"）。";
}

// A WAYLAND_SOCKET that is no connection would end Qt's start: it is left out.
void DropStrayWaylandSocket(std::vector<std::u16string>& warnings) {
  const std::u16string socket = Environment("WAYLAND_SOCKET");
  if (socket.empty() || WaylandSocketHandedOver()) return;
  warnings.push_back(u"WAYLAND_SOCKET=" + socket + u" は Wayland への接続ではないため、無視します。");
  ::unsetenv("WAYLAND_SOCKET");
}

}  // namespace

QtPlatformChoice ChooseQtPlatforms() {
  QtPlatformChoice choice;
  choice.warnings = DropUnusableScaleSettings();
  DropStrayWaylandSocket(choice.warnings);
  const QStringList candidates = Candidates();
  if (candidates.isEmpty()) return choice;  // nothing named: a console, or a login over SSH
  // The window systems answer while this process checks its limits and loads
  // the plugins; the probes fork, so they start before the check's threads.
  std::vector<ChildProbe> servers;
  servers.reserve(static_cast<std::size_t>(candidates.size()));
  for (const QString& candidate : candidates) servers.push_back(AskServer(candidate));
  if (const std::u16string shortage = QtResourceShortage(); !shortage.empty()) {
    choice.reason = TerminalFallbackLine(shortage);
    return choice;
  }
  QStringList usable;
  std::u16string reasons;
  for (qsizetype i = 0; i < candidates.size(); ++i) {
    const QString& candidate = candidates[i];
    const std::u16string failure = PluginFailure(candidate, servers[static_cast<std::size_t>(i)]);
    if (failure.empty()) {
      usable << candidate;
    } else {
      reasons += (reasons.empty() ? u"" : u"、") + failure;
    }
  }
  if (usable.isEmpty()) {
    choice.reason = TerminalFallbackLine(reasons);
  } else {
    choice.platforms = usable.join(u';').toStdString();
  }
  return choice;
}

std::u16string NoScreenLine(const std::string& platforms) {
  return TerminalFallbackLine(u"Qt の " + QString::fromStdString(platforms).toStdU16String() + u" に画面がありません");
}

}  // namespace pelmora

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/XdgAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/StoredNames.h"

namespace yosmera {
namespace {

// A program path as one argument of the Exec key: quoted when it holds a character the key
// reserves, with ", `, $ and \ escaped inside the quotes; then, as the key's value is a string,
// each backslash doubled and line breaks and tabs escaped, and each % doubled as the key's field
// codes ask.
std::string ExecArgument(const std::string& path) {
  const bool quoted = path.find_first_of(" \t\n\r\"'\\><~|&;$*?#()`") != std::string::npos;
  std::string argument;
  for (const char c : path) {
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) argument += '\\';
    argument += c;
  }
  if (quoted) argument = '"' + argument + '"';
  std::string value;
  for (const char c : argument) {
    switch (c) {
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      case '\\': value += "\\\\"; break;
      case '%': value += "%%"; break;
      default: value += c; break;
    }
  }
  return value;
}

}  // namespace

std::string XdgAutostartEntry::UserEntryPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (config + QStringLiteral("/autostart/") + QString::fromLatin1(kDesktopEntryName)).toStdString();
}

std::string XdgAutostartEntry::EntryText(const std::string& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Yosmera\n"
         "Name[ja]=スケジュール通知\n"
         "Comment=Reminds you of your appointments by e-mail\n"
         "Comment[ja]=予定の時刻が近づくとメールでお知らせします\n"
         "Exec=" +
         ExecArgument(program) +
         "\n"
         "Icon=yosmera\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool XdgAutostartEntry::IsEnabled() const {
  QFile entry(QString::fromStdString(entryPath_));
  if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  while (!entry.atEnd()) {
    const QByteArray line = entry.readLine().trimmed();
    if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return false;
  }
  return true;
}

bool XdgAutostartEntry::SetEnabled(bool enabled) {
  const QString path = QString::fromStdString(entryPath_);
  if (!enabled) return !QFileInfo::exists(path) || QFile::remove(path);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile entry(path);
  if (!entry.open(QIODevice::WriteOnly)) return false;
  const std::string text = EntryText(program_);
  entry.write(text.data(), static_cast<qint64>(text.size()));
  return entry.commit();
}

}  // namespace yosmera

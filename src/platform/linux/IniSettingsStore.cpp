// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileOperationHook.h"
#include "common/StoredNames.h"

namespace yosmera {
namespace {

QString Key(const std::string& section, const std::string& name) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}

// Creates the file owner-only before the first write, so the password never sits in a file that
// others can read, not even for a moment.
void EnsureOwnerOnlyFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  ::chmod(native.constData(), 0600);
}

}  // namespace

IniSettingsStore::IniSettingsStore(const QString& applicationName)
    : IniSettingsStore(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QString::fromLatin1(kSettingsOrganisation), applicationName)) {}

IniSettingsStore::IniSettingsStore(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

std::unique_ptr<IniSettingsStore> IniSettingsStore::AtPath(const QString& path) {
  return std::unique_ptr<IniSettingsStore>(
      new IniSettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

std::int32_t IniSettingsStore::ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) {
  const QVariant value = settings_->value(Key(section, name));
  if (value.typeId() != QMetaType::QString) return defaultValue;
  // Integers are 32-bit words: a stored value above 2^31 - 1 reads back as its signed form.
  bool ok = false;
  const QString text = value.toString().trimmed();
  const qlonglong number = text.toLongLong(&ok);
  if (!ok || number < INT32_MIN || number > UINT32_MAX) return defaultValue;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

std::string IniSettingsStore::ReadText(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) {
  const QVariant value = settings_->value(Key(section, name));
  if (value.typeId() != QMetaType::QString) return defaultValue;
  return value.toString().toStdString();
}

bool IniSettingsStore::WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
  settings_->setValue(Key(section, name), QString::number(value));
  return Commit();
}

bool IniSettingsStore::WriteText(const std::string& section, const std::string& name, const std::string& value) {
  settings_->setValue(Key(section, name), QString::fromStdString(value));
  return Commit();
}

bool IniSettingsStore::RemoveValue(const std::string& section, const std::string& name) {
  settings_->remove(Key(section, name));
  return Commit();
}

bool IniSettingsStore::Commit() {
  CountFileOperation();
  EnsureOwnerOnlyFile(settings_->fileName());
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace yosmera

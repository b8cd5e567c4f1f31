// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QSettingsOracle.h"

#include "common/StoredNames.h"

namespace yosmera::test {
namespace {

// Builds the QSettings key "section/name".
QString Key(const std::string& section, const std::string& name) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}

}  // namespace

// QSettings chooses the INI path for this organisation and application in the user's scope.
QSettingsOracle::QSettingsOracle(const QString& applicationName)
    : QSettingsOracle(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                  QString::fromLatin1(kSettingsOrganisation), applicationName)) {}

QSettingsOracle::QSettingsOracle(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

// The constructor taking a QSettings is private, so this factory uses new rather than
// std::make_unique.
std::unique_ptr<QSettingsOracle> QSettingsOracle::AtPath(const std::string& path) {
  return std::unique_ptr<QSettingsOracle>(
      new QSettingsOracle(std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat)));
}

std::int32_t QSettingsOracle::ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) {
  const QVariant value = settings_->value(Key(section, name));
  // QSettings can return a type other than a string, for instance a string list for a
  // comma-separated value. That case reads as the default.
  if (value.typeId() != QMetaType::QString) return defaultValue;
  // Integers are 32-bit words: a stored value above 2^31 - 1 reads back as its signed form.
  bool ok = false;
  const qlonglong number = value.toString().trimmed().toLongLong(&ok);
  // Anything in [INT32_MIN, UINT32_MAX] is accepted. Values above INT32_MAX wrap to negative
  // through the unsigned cast: 4294967295 gives -1.
  if (!ok || number < INT32_MIN || number > UINT32_MAX) return defaultValue;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

std::string QSettingsOracle::ReadText(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) {
  const QVariant value = settings_->value(Key(section, name));
  if (value.typeId() != QMetaType::QString) return defaultValue;
  return value.toString().toStdString();
}

bool QSettingsOracle::WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
  // Stored as decimal text, so -7 is written as "-7".
  settings_->setValue(Key(section, name), QString::number(value));
  return Commit();
}

bool QSettingsOracle::WriteText(const std::string& section, const std::string& name, const std::string& value) {
  settings_->setValue(Key(section, name), QString::fromStdString(value));
  return Commit();
}

bool QSettingsOracle::RemoveValue(const std::string& section, const std::string& name) {
  settings_->remove(Key(section, name));
  return Commit();
}

// sync() writes pending changes and rereads the file. A failure to access it, or to parse it,
// shows in status(), which turns into false here.
bool QSettingsOracle::Commit() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace yosmera::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniSettingsStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <utility>

#include "common/AtomicFile.h"
#include "common/FileOperationHook.h"
#include "common/RegularFile.h"
#include "common/StoredNames.h"
#include "platform/linux/IniFileEdit.h"

namespace yosmera {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The files QSettings reads for the application, most specific first.
std::vector<std::string> SettingsFiles(const std::string& applicationName) {
  std::string userFolder = Environment("XDG_CONFIG_HOME");
  if (userFolder.empty()) {
    const std::string home = Environment("HOME");
    userFolder = (home.empty() ? "/" : home) + "/.config";
  }
  std::vector<std::string> systemFolders;
  const std::string systemList = Environment("XDG_CONFIG_DIRS");
  for (std::size_t start = 0; start <= systemList.size();) {
    const std::size_t end = std::min(systemList.find(':', start), systemList.size());
    if (end > start) systemFolders.push_back(systemList.substr(start, end - start));
    start = end + 1;
  }
  if (systemList.empty()) systemFolders.push_back("/etc/xdg");

  const std::string applicationFile = std::string(kSettingsOrganisation) + "/" + applicationName + ".ini";
  const std::string organisationFile = std::string(kSettingsOrganisation) + ".ini";
  const auto inFolder = [](const std::string& folder, const std::string& name) {
    std::string path = folder;
    path += '/';
    path += name;
    return path;
  };
  std::vector<std::string> files{inFolder(userFolder, applicationFile), inFolder(userFolder, organisationFile)};
  for (const std::string& folder : systemFolders) files.push_back(inFolder(folder, applicationFile));
  for (const std::string& folder : systemFolders) files.push_back(inFolder(folder, organisationFile));
  return files;
}

// The file's bytes; none when there is no file; nothing when there is one that cannot be read.
std::optional<std::string> ReadSettingsFile(const std::string& path) {
  RegularFile file(path);
  if (file.IsOpen()) return file.ReadUpTo(std::numeric_limits<std::size_t>::max());
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::string();
  return std::nullopt;
}

bool IsOwnerOnlyOrMissing(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) == 0600 : errno == ENOENT;
}

// A settings file that is a link (to a copy the user keeps elsewhere) stays one: its target is
// written.
std::string LinkTarget(const std::string& path) {
  char target[PATH_MAX];
  return ::realpath(path.c_str(), target) ? std::string(target) : path;
}

// The folders of a new settings file, made owner-only as the XDG base directories ask.
void MakeFoldersFor(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

// As QString::toLongLong: an optional sign and decimal digits, nothing else, within 64 bits.
std::optional<long long> ReadLongLong(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  unsigned long long magnitude = 0;
  const unsigned long long limit = negative ? 1ULL + std::numeric_limits<long long>::max()
                                            : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<unsigned long long>(c - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

}  // namespace

IniSettingsStore::IniSettingsStore(const std::string& applicationName)
    : IniSettingsStore(SettingsFiles(applicationName)) {}

IniSettingsStore::IniSettingsStore(std::vector<std::string> paths) : paths_(std::move(paths)) {
  for (const std::string& path : paths_) files_.push_back(ReadIniValues(ReadSettingsFile(path).value_or("")));
}

IniSettingsStore IniSettingsStore::AtPath(const std::string& path) {
  return IniSettingsStore(std::vector<std::string>{path});
}

const std::optional<std::string>* IniSettingsStore::Find(const std::string& section, const std::string& name) const {
  const std::string key = section + "/" + name;
  for (const IniValues& file : files_) {
    if (const auto value = file.find(key); value != file.end()) return &value->second;
  }
  return nullptr;
}

std::int32_t IniSettingsStore::ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) {
  const std::optional<std::string>* value = Find(section, name);
  if (!value || !*value) return defaultValue;
  // Integers are 32-bit words: a stored value above 2^31 - 1 reads back as its signed form.
  const std::optional<long long> number = ReadLongLong(TrimUnicodeSpace(**value));
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::uint32_t>::max()) {
    return defaultValue;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*number));
}

std::string IniSettingsStore::ReadText(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) {
  const std::optional<std::string>* value = Find(section, name);
  return value && *value ? **value : defaultValue;
}

bool IniSettingsStore::WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
  return Write(section, name, std::to_string(value));
}

bool IniSettingsStore::WriteText(const std::string& section, const std::string& name, const std::string& value) {
  return Write(section, name, value);
}

bool IniSettingsStore::RemoveValue(const std::string& section, const std::string& name) {
  return Write(section, name, std::nullopt);
}

bool IniSettingsStore::Write(const std::string& section, const std::string& name,
                             const std::optional<std::string>& text) {
  // The file as it is now, so that what a user or another program changed since it was read stays.
  const std::string path = LinkTarget(paths_.front());
  const std::optional<std::string> bytes = ReadSettingsFile(path);
  if (!bytes) return false;
  const std::optional<std::string> edited = EditIniValue(*bytes, section + "/" + name, text);
  if (!edited) return false;
  // A value written as it stands leaves the file alone: saving a dialog writes every value of its
  // section, most of them unchanged.
  if (*edited != *bytes || !IsOwnerOnlyOrMissing(path)) {
    if (bytes->empty()) MakeFoldersFor(path);
    CountFileOperation();
    if (!WriteFileAtomically(path, *edited, FileAccess::OwnerOnly).Ok()) return false;
  }
  files_.front() = ReadIniValues(*edited);
  return true;
}

}  // namespace yosmera

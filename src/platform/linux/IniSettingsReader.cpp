// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniSettingsReader.h"

#include <cstdlib>
#include <limits>

#include "common/RegularFile.h"

namespace yosmera {
namespace {

// Names the folder that holds the application's file and the name of the file shared by the
// organisation's applications.
constexpr const char* kOrganisation = "Orvanix";

// An unset variable reads as empty, so callers treat an empty variable and an unset one alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The files QSettings reads for the application, most specific first.
std::vector<std::string> SettingsFiles(const std::string& applicationName) {
  std::string userFolder = Environment("XDG_CONFIG_HOME");
  // With HOME unset as well, the user folder becomes "//.config", which is /.config.
  if (userFolder.empty()) {
    const std::string home = Environment("HOME");
    userFolder = (home.empty() ? "/" : home) + "/.config";
  }
  std::vector<std::string> systemFolders;
  const std::string systemList = Environment("XDG_CONFIG_DIRS");
  // Running up to and including size() takes the piece after the last colon. Empty pieces are
  // skipped, so "a::b:" yields "a" and "b".
  for (std::size_t start = 0; start <= systemList.size();) {
    const std::size_t end = std::min(systemList.find(':', start), systemList.size());
    if (end > start) systemFolders.push_back(systemList.substr(start, end - start));
    start = end + 1;
  }
  // Only an unset or empty variable falls back to /etc/xdg. A list made only of colons leaves no
  // system folder at all.
  if (systemList.empty()) systemFolders.push_back("/etc/xdg");

  const std::string applicationFile = std::string(kOrganisation) + "/" + applicationName + ".ini";
  const std::string organisationFile = std::string(kOrganisation) + ".ini";
  // The user's two files come first, then every system folder's application file, then every
  // system folder's organisation file. Two system folders give six paths.
  std::vector<std::string> files{userFolder + "/" + applicationFile, userFolder + "/" + organisationFile};
  for (const std::string& folder : systemFolders) files.push_back(folder + "/" + applicationFile);
  for (const std::string& folder : systemFolders) files.push_back(folder + "/" + organisationFile);
  return files;
}

// As QString::toLongLong: an optional sign and decimal digits, nothing else, within 64 bits.
std::optional<long long> ReadLongLong(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  unsigned long long magnitude = 0;
  // A negative number may reach 2^63, so the minimum long long parses.
  const unsigned long long limit = negative ? 1ULL + std::numeric_limits<long long>::max()
                                            : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<unsigned long long>(c - '0');
    // Overflow is checked before multiplying. For "9223372036854775808", 922337203685477580
    // exceeds (limit - 8) / 10 = 922337203685477579 and fails, while with a minus sign the bound
    // is 922337203685477580 and it passes.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // Negation is done in unsigned arithmetic, which wraps, and the conversion back yields the
  // negative value.
  return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

}  // namespace

IniSettingsReader::IniSettingsReader(const std::string& applicationName)
    : IniSettingsReader(SettingsFiles(applicationName)) {}

IniSettingsReader::IniSettingsReader(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    RegularFile file(path);
    // A file that cannot be opened or read is dropped, so files_ holds only readable files, still
    // in search order.
    std::optional<std::string> bytes = file.IsOpen() ? file.ReadUpTo(file.Size()) : std::nullopt;
    if (bytes) files_.push_back(ReadIniValues(*bytes));
  }
}

IniSettingsReader IniSettingsReader::AtPath(const std::string& path) {
  return IniSettingsReader(std::vector<std::string>{path});
}

const std::optional<std::string>* IniSettingsReader::Find(const std::string& section, const std::string& name) const {
  const std::string key = section + "/" + name;
  // The first file holding the key wins, even when its value is not text. A list in the user's
  // file therefore hides a text in a system file.
  for (const IniValues& file : files_) {
    if (const auto value = file.find(key); value != file.end()) return &value->second;
  }
  return nullptr;
}

std::int32_t IniSettingsReader::ReadInt(const std::string& section, const std::string& name,
                                        std::int32_t defaultValue) {
  const std::optional<std::string>* value = Find(section, name);
  if (!value || !*value) return defaultValue;
  // Integers are 32-bit words: a stored value above 2^31 - 1 reads back as its signed form.
  const std::optional<long long> number = ReadLongLong(TrimUnicodeSpace(**value));
  // Anything from the int32 minimum up to the uint32 maximum is accepted. For example,
  // "4294967295" becomes -1 through the unsigned cast.
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::uint32_t>::max()) {
    return defaultValue;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*number));
}

std::string IniSettingsReader::ReadText(const std::string& section, const std::string& name,
                                        const std::string& defaultValue) {
  const std::optional<std::string>* value = Find(section, name);
  return value && *value ? **value : defaultValue;
}

// Writes and removals report failure without touching any file.
bool IniSettingsReader::WriteInt(const std::string&, const std::string&, std::int32_t) { return false; }

bool IniSettingsReader::WriteText(const std::string&, const std::string&, const std::string&) { return false; }

bool IniSettingsReader::RemoveValue(const std::string&, const std::string&) { return false; }

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/InstallPaths.h"

#include <filesystem>

namespace yosmera {
namespace {

namespace fs = std::filesystem;

// Relative to the folder of the programs, as the install rules lay the tree out.
constexpr const char* kLibexecFromBin = YOSMERA_LIBEXEC_FROM_BIN;
constexpr const char* kLibFromBin = YOSMERA_LIB_FROM_BIN;
constexpr const char* kDataFromBin = YOSMERA_DATA_FROM_BIN;

// The installed file when it exists, else the one of that name beside the program.
std::string InstalledOrBeside(const std::string& programFolder, const char* fromBin, const char* name) {
  const fs::path installed = (fs::path(programFolder) / fromBin / name).lexically_normal();
  std::error_code ignored;
  if (fs::exists(installed, ignored)) return installed.string();
  return (fs::path(programFolder) / name).string();
}

}  // namespace

std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : program.parent_path().string();
}

std::string MailScriptHostPath(const std::string& programFolder) {
  return InstalledOrBeside(programFolder, kLibexecFromBin, "yosmera-mailscript");
}

std::string CalendarModulePath(const std::string& programFolder) {
  return InstalledOrBeside(programFolder, kLibFromBin, "yosmera-calendar.so");
}

std::string HelpPagePath(const std::string& programFolder) {
  return (fs::path(programFolder) / kDataFromBin / "yosmera.html").lexically_normal().string();
}

}  // namespace yosmera

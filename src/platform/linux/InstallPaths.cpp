// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/InstallPaths.h"

#include <filesystem>

namespace yosmera {
namespace {

namespace fs = std::filesystem;

// Relative to the folder of the programs, as the install rules lay the tree out.
constexpr const char* kLibexecFromBin = YOSMERA_LIBEXEC_FROM_BIN;
constexpr const char* kDataFromBin = YOSMERA_DATA_FROM_BIN;

}  // namespace

std::string MailScriptHostPath(const std::string& programFolder) {
  const fs::path installed = (fs::path(programFolder) / kLibexecFromBin / "yosmera-mailscript").lexically_normal();
  std::error_code ignored;
  if (fs::exists(installed, ignored)) return installed.string();
  return (fs::path(programFolder) / "yosmera-mailscript").string();
}

std::string HelpPagePath(const std::string& programFolder) {
  return (fs::path(programFolder) / kDataFromBin / "yosmera.html").lexically_normal().string();
}

}  // namespace yosmera

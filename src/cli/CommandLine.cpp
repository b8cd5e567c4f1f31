// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <clocale>
#include <langinfo.h>

#include <cstdlib>

#include "common/Cp932.h"
#include "common/IconvConverter.h"
#include "common/ProgramInfo.h"

namespace yosmera {
namespace {

// The character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG), read without
// changing the program's own locale.
std::string EnvironmentCodeset() {
  // The empty locale name makes newlocale read LC_ALL, LC_CTYPE and LANG, as setlocale would, but
  // into a separate object.
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  // An environment naming a locale that is not installed falls back to the codeset name the C
  // locale reports.
  if (locale == static_cast<locale_t>(nullptr)) return "ANSI_X3.4-1968";
  // Copied into a std::string before freelocale, since the returned text belongs to the locale
  // object.
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

// Only this exact spelling skips conversion; any other codeset name takes the iconv path.
bool IsUtf8(std::string_view codeset) { return codeset == "UTF-8"; }

}  // namespace

std::optional<InfoRequest> InfoRequestFor(std::string_view argument) {
  // Exact matches only: "--help=x" or "-h" is not a request.
  if (argument == "--help") return InfoRequest::Help;
  if (argument == "--version") return InfoRequest::Version;
  return std::nullopt;
}

// A lone "-" is not an option, so UnknownArgument reports it as an unexpected argument.
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

BadArgument UnknownArgument(const std::string& argument) {
  return BadArgument{argument, IsOption(argument) ? kUnknownOption : kUnexpectedArgument};
}

std::string OptionWithValue(const std::string& option, const std::string& value) {
  // Example: ("--to", "a b") gives --to "a b", and an empty value gives --to "", so it stays
  // visible.
  const bool quote = value.empty() || value.find(' ') != std::string::npos;
  return option + (quote ? " \"" : " ") + value + (quote ? "\"" : "");
}

std::string TrustedCertificatesFile() {
  const char* certificates = std::getenv("SSL_CERT_FILE");
  return certificates ? certificates : "";
}

std::string ConvertForTerminal(std::string_view utf8, const char* codeset) {
  // `rest` exists because Convert advances the view it is given. On any failure, including an
  // unknown codeset, the partial result is discarded and the UTF-8 comes back whole.
  if (IsUtf8(codeset)) return std::string(utf8);
  IconvConverter converter(codeset, "UTF-8");
  std::string converted;
  std::string_view rest = utf8;
  if (!converter.Convert(rest, converted)) return std::string(utf8);
  return converted;
}

// The codeset is read once here; a later change to the environment does not reach Print.
ProgramConsole::ProgramConsole(std::string program, std::string usage)
    : program_(std::move(program)), usage_(std::move(usage)), codeset_(EnvironmentCodeset()) {}

bool ProgramConsole::Print(std::FILE* stream, std::string_view utf8) const {
  // UTF-8 goes out as it is, without a copy of what can be a long log.
  std::string converted;
  std::string_view text = utf8;
  if (!IsUtf8(codeset_)) {
    converted = ConvertForTerminal(utf8, codeset_.c_str());
    text = converted;
  }
  // A short write or a failed flush is false; flushing makes each message appear at once.
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

void ProgramConsole::Complain(std::string_view utf8) const {
  // The newline is part of the text converted and written in a single Print.
  Print(stderr, program_ + ": " + std::string(utf8) + "\n");
}

void ProgramConsole::WarnIfCp932Missing() const {
  if (!Cp932Available()) {
    Complain(
        "このシステムの iconv にはコードページ 932 (CP932) の変換がないため、"
        "スケジュールファイルを読み書きできません。");
  }
}

int ProgramConsole::Answer(InfoRequest request) const {
  // The version answer is one line, "<program> <version>"; status 1 when standard output fails.
  const std::string text = request == InfoRequest::Help ? usage_ : program_ + " " + kProgramVersion + "\n";
  return Print(stdout, text) ? 0 : 1;
}

int ProgramConsole::Refuse(const BadArgument& bad) const {
  // An empty argument, one that is missing, shows only the reason.
  Complain(bad.argument.empty() ? bad.reason : bad.argument + ": " + bad.reason);
  // The hint's own write result is not checked; the status is 2 either way.
  Print(stderr, "詳しくは " + program_ + " --help を見てください。\n");
  return kBadArgumentStatus;
}

}  // namespace yosmera

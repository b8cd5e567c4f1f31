// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every program does with its command line: --help prints the usage on standard output and
// --version the program's name and version, both with status 0; a bad argument is named on
// standard error with the reason, status 2. Text reaches the terminal in its character set.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace yosmera {

inline constexpr int kBadArgumentStatus = 2;

// Reasons every program gives.
inline constexpr const char* kUnknownOption = "不明なオプションです";
inline constexpr const char* kUnexpectedArgument = "余分な引数です";
inline constexpr const char* kMissingValue = "値がありません";
inline constexpr const char* kRepeatedOption = "二度指定されています";
inline constexpr const char* kRequiredOption = "指定が必要です";

// An argument a program refuses, and why. An empty argument stands for one that is missing.
struct BadArgument {
  std::string argument;
  std::string reason;
  bool operator==(const BadArgument&) const = default;
};

// A command line that asks for the usage or the version instead of a run.
enum class InfoRequest { Help, Version };

// What a program's parser makes of its arguments: the options to run with, a request for the
// usage or the version, or the first argument it refuses.
template <typename Options>
using ParsedArguments = std::variant<Options, InfoRequest, BadArgument>;

// The request --help or --version stands for; nothing for any other argument.
std::optional<InfoRequest> InfoRequestFor(std::string_view argument);

// Whether the argument is an option: a dash and more.
bool IsOption(std::string_view argument);

// The refusal of an argument no parser takes: an unknown option, or one argument too many.
BadArgument UnknownArgument(const std::string& argument);

// An option with its value as the user would type it again: the value quoted when it holds a space.
std::string OptionWithValue(const std::string& option, const std::string& value);

// The certificates the environment's SSL_CERT_FILE names, trusted by the mail and the calendar in
// place of the system's (a test server's own); empty when it names none.
std::string TrustedCertificatesFile();

// UTF-8 text in `codeset`, a character set iconv knows; the UTF-8 bytes unchanged when the set
// cannot hold the text or iconv does not know it.
std::string ConvertForTerminal(std::string_view utf8, const char* codeset);

class ProgramConsole {
 public:
  // Learns the terminal's character set from the locale of the environment. The program's own
  // locale stays "C", so that dates in mail headers and numbers in files do not change with it.
  ProgramConsole(std::string program, std::string usage);

  // The status to end with when `parsed` asks for the usage or the version (printed) or refuses an
  // argument (reported); nothing when the program should run.
  template <typename Options>
  std::optional<int> Settle(const ParsedArguments<Options>& parsed) const {
    if (const auto* request = std::get_if<InfoRequest>(&parsed)) return Answer(*request);
    if (const auto* bad = std::get_if<BadArgument>(&parsed)) return Refuse(*bad);
    return std::nullopt;
  }

  // Writes UTF-8 text to `stream` in the terminal's character set; false when the stream fails.
  bool Print(std::FILE* stream, std::string_view utf8) const;
  // One line on standard error: "<program>: <text>".
  void Complain(std::string_view utf8) const;
  // Says so on standard error when code page 932 cannot be converted here; the programs that read
  // or write schedule files call it at start-up.
  void WarnIfCp932Missing() const;

 private:
  int Answer(InfoRequest request) const;
  int Refuse(const BadArgument& bad) const;

  std::string program_;
  std::string usage_;
  std::string codeset_;
};

}  // namespace yosmera

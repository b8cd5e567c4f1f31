// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-mailscript SCRIPT: delivers the mail that a mail script describes. Prints nothing when
// the mail went out; otherwise one line (code page 932, CR LF) and a non-zero exit code.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>

#include "cli/CommandLine.h"
#include "common/TextFile.h"
#include "mail/host/ScriptHost.h"
#include "mail/host/SendmailDelivery.h"

namespace {

using namespace yosmera;

constexpr const char* kMailScriptUsage =
    "使い方: yosmera-mailscript スクリプト\n"
    "メールスクリプトに書かれたメールを送ります。Yosmera がメールを送るときに使います。\n"
    "SMTP のパスワードは標準入力から読みます。\n"
    "\n"
    "  --help      この説明を表示して終了する\n"
    "  --version   版を表示して終了する\n";

ParsedArguments<std::string> ParseMailScriptArguments(const std::vector<std::string>& args) {
  std::optional<std::string> script;
  for (const std::string& arg : args) {
    if (const std::optional<InfoRequest> request = InfoRequestFor(arg)) return *request;
    if (script || IsOption(arg)) return UnknownArgument(arg);
    script = arg;
  }
  if (!script) return BadArgument{"", "スクリプトのファイルを指定してください"};
  return *script;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const ProgramConsole console("yosmera-mailscript", kMailScriptUsage);
  const auto parsed = ParseMailScriptArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;

  HostContext context;
  // The program hands the SMTP password over on standard input, so that it never lies in a file.
  context.readPassword = [] {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  };
  context.sendmailPath = kSendmailPath;
  context.caFile = TrustedCertificatesFile();
  context.now = std::time(nullptr);
  const HostOutcome outcome = RunMailScript(std::get<std::string>(parsed), context);
  if (!outcome.Succeeded()) {
    // The program reads this line from the result log in code page 932, whatever the terminal's.
    const std::string line = EncodeTextForDisk(outcome.message + "\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  return outcome.exitCode;
}

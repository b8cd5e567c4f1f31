// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-mailscript [--progress RUN] SCRIPT: delivers the mail that a mail script describes.
// Prints nothing when the mail went out; otherwise one line (code page 932, CR LF) and a non-zero
// exit code. With --progress its standard output (the channel's result log) also gets the steps
// of run RUN (see mail/HostProgress.h), each on the disk before the host goes on.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <string_view>

#include "cli/CommandLine.h"
#include "common/TextFile.h"
#include "mail/host/ScriptHost.h"
#include "mail/host/SendmailDelivery.h"

namespace {

using namespace yosmera;

constexpr const char* kMailScriptUsage =
    "使い方: yosmera-mailscript [--progress 実行ID] スクリプト\n"
    "メールスクリプトに書かれたメールを送ります。Yosmera がメールを送るときに使います。\n"
    "SMTP のパスワードは標準入力から読みます。\n"
    "\n"
    "  --progress 実行ID  送信の経過を実行IDとともに標準出力へ記録する\n"
    "  --help             この説明を表示して終了する\n"
    "  --version          版を表示して終了する\n";

struct MailScriptRun {
  std::string script;
  std::optional<RunId> run;
};

ParsedArguments<MailScriptRun> ParseMailScriptArguments(const std::vector<std::string>& args) {
  MailScriptRun parsed;
  bool haveScript = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (const std::optional<InfoRequest> request = InfoRequestFor(arg)) return *request;
    if (arg == kProgressOption) {
      if (parsed.run) return BadArgument{arg, kRepeatedOption};
      if (i + 1 >= args.size()) return BadArgument{arg, kMissingValue};
      parsed.run = ParseRunId(args[++i]);
      if (!parsed.run) return BadArgument{OptionWithValue(arg, args[i]), "実行IDは16桁の16進数です"};
      continue;
    }
    if (haveScript || IsOption(arg)) return UnknownArgument(arg);
    parsed.script = arg;
    haveScript = true;
  }
  if (!haveScript) return BadArgument{"", "スクリプトのファイルを指定してください"};
  return parsed;
}

// One line of the run's record on standard output, through to the disk: a later run of the program
// reads it even when everything else ended with a power cut.
void RecordStep(const std::string& line) {
  const std::string bytes = EncodeTextForDisk(line);
  std::string_view left = bytes;
  while (!left.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  ::fdatasync(STDOUT_FILENO);
}

}  // namespace

// An exception that escapes ends the host as a signal would: the steps it recorded tell the program
// how far the mail got, which is all a handler here could add.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  std::signal(SIGPIPE, SIG_IGN);
  const ProgramConsole console("yosmera-mailscript", kMailScriptUsage);
  const auto parsed = ParseMailScriptArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;

  const MailScriptRun& run = std::get<MailScriptRun>(parsed);
  HostContext context;
  if (run.run) {
    RecordStep(StartedLine(*run.run));
    context.record = RecordStep;
  }
  // The program hands the SMTP password over on standard input, so that it never lies in a file.
  context.readPassword = [] {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  };
  context.sendmailPath = kSendmailPath;
  context.caFile = TrustedCertificatesFile();
  context.now = std::time(nullptr);
  const HostOutcome outcome = RunMailScript(run.script, context);
  if (!outcome.Succeeded()) {
    // The program reads this line from the result log in code page 932, whatever the terminal's.
    const std::string line = EncodeTextForDisk(outcome.message + "\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (context.record) context.record(EndLine(outcome.exitCode));
  return outcome.exitCode;
}

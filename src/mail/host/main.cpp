// yosmera-mailscript SCRIPT: delivers the mail that a mail script describes. Prints nothing when
// the mail went out; otherwise one line (code page 932, CR LF) and a non-zero exit code.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>

#include "common/TextFile.h"
#include "mail/host/ScriptHost.h"
#include "mail/host/SendmailDelivery.h"

int main(int argc, char** argv) {
  using namespace yosmera;
  std::signal(SIGPIPE, SIG_IGN);
  HostOutcome outcome{EINVAL, "使い方：yosmera-mailscript スクリプト"};
  if (argc == 2) {
    HostContext context;
    // The program hands the SMTP password over on standard input, so that it never lies in a file.
    context.readPassword = [] {
      return std::string(std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>());
    };
    context.sendmailPath = kSendmailPath;
    if (const char* certificates = std::getenv("SSL_CERT_FILE")) context.caFile = certificates;
    context.now = std::time(nullptr);
    outcome = RunMailScript(argv[1], context);
  }
  if (!outcome.Succeeded()) {
    const std::string line = EncodeTextForDisk(outcome.message + "\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  return outcome.exitCode;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "support/TempFolder.h"

// posix_spawn is handed this environment, so the server inherits the test's variables.
extern char** environ;

namespace yosmera::test {

SmtpTestServer::SmtpTestServer(std::string receivedFolder, const Options& options)
    : receivedFolder_(std::move(receivedFolder)) {
  // posix_spawn does not search PATH, so argv[0] must name the interpreter by its full path.
  std::vector<std::string> args = {YOSMERA_PYTHON, YOSMERA_SMTP_TEST_SERVER, "--out", receivedFolder_};
  if (!options.user.empty()) {
    // The password is passed only together with a user.
    args.insert(args.end(), {"--user", options.user, "--password", options.password});
  }
  if (!options.certificate.empty()) {
    args.insert(args.end(), {"--cert", options.certificate, "--key", options.key});
  }
  if (!options.rejectedRecipient.empty()) {
    args.insert(args.end(), {"--reject", options.rejectedRecipient});
  }
  if (options.deferredMessages > 0) {
    args.insert(args.end(), {"--defer", std::to_string(options.deferredMessages)});
  }
  if (options.cutMessages > 0) args.insert(args.end(), {"--cut", std::to_string(options.cutMessages)});
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay unchanged until the spawn has happened.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int input[2];
  int output[2];
  // With close-on-exec, the child keeps only the ends that are duplicated onto its stdin and
  // stdout. The duplicated descriptors lose the flag.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipes";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads from input[0] as its stdin and writes to output[1] as its stdout.
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  pid_t pid = 0;
  // If the spawn fails, pid_ stays -1, and the read below sees end of file at once, leaving port_
  // at 0.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  // The parent's copy of the write end must be closed, or the read would never see end of file if
  // the server died before saying READY.
  close(output[1]);
  // The write end stays open for the server's whole life, because closing it stops the server.
  input_ = input[1];
  // The server says "READY <port>" once it listens; until then this read waits.
  std::string line;
  char c = 0;
  while (read(output[0], &c, 1) == 1 && c != '\n') line += c;
  close(output[0]);
  // "READY 2525" starts with "READY ", so atoi reads the text after its six characters and gives
  // 2525.
  if (line.rfind("READY ", 0) == 0) port_ = std::atoi(line.c_str() + 6);
  if (port_ == 0) ADD_FAILURE() << "the SMTP test server did not start: " << line;
}

SmtpTestServer::~SmtpTestServer() {
  if (input_ >= 0) close(input_);  // the server stops at the end of its input
  // Waiting here means the server has ended before the object is gone.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

std::string SmtpTestServer::Received(int message, const std::string& part) const {
  // For example, Received(1, "subject") reads "<receivedFolder>/1/subject".
  return ReadFileBytes(receivedFolder_ + "/" + std::to_string(message) + "/" + part);
}

TestCertificate::TestCertificate(const std::string& folder)
    : certificate(folder + "/cert.pem"), key(folder + "/key.pem") {
  // The paths are single-quoted for the shell, and openssl's own output is discarded. Only the
  // exit status is checked.
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
      " -subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1"
      " -keyout '" +
      key + "' -out '" + certificate + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The zeroed address leaves port 0, so bind picks a free port, and getsockname reads it back.
SilentPort::SilentPort(Kind kind) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
  // A bound socket that never listens makes connections fail with a refusal. Listening without
  // ever calling accept lets the kernel complete the connections, but nothing is ever sent on
  // them.
  if (kind == Kind::NeverAnswering) {
    EXPECT_EQ(listen(fd_, 4), 0);
  }
  port_ = ntohs(address.sin_port);
}

// Closing the socket frees the port.
SilentPort::~SilentPort() { close(fd_); }

}  // namespace yosmera::test

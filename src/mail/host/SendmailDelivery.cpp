// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/host/SendmailDelivery.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "mail/host/LocalLineEnds.h"

extern char** environ;

namespace yosmera {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Hands the whole message over; false when it cannot be read to its end. Sendmail that stops
// reading ends the handing over; its exit status tells why.
bool HandOver(int fd, MimeMessageReader& message) {
  LocalLineEnds lineEnds;
  char piece[kPieceBytes];
  long got = 0;
  while ((got = message.Read(piece, sizeof piece)) > 0) {
    if (!WriteAll(fd, lineEnds.Convert({piece, static_cast<std::size_t>(got)}))) return true;
  }
  if (got < 0) return false;
  WriteAll(fd, lineEnds.Rest());
  return true;
}

std::string FirstLine(std::FILE* file) {
  std::rewind(file);
  char line[256] = "";
  if (!std::fgets(line, sizeof line, file)) return {};
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

HostOutcome DeliverBySendmail(const std::string& sendmailPath, MimeMessageReader& message,
                              const ProgressRecorder& record) {
  // sendmail's own output is kept aside and shown only when it fails: its warnings must not turn
  // a delivered mail into a failure.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> output(std::tmpfile(), std::fclose);
  int input[2];
  if (!output || ::pipe2(input, O_CLOEXEC) != 0) return {EIO, "sendmailを準備出来ません。"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, ::fileno(output.get()), 1);
  posix_spawn_file_actions_adddup2(&actions, ::fileno(output.get()), 2);
  std::string program = sendmailPath;
  std::string recipientsFromHeaders = "-t";
  std::string dotsAreText = "-i";
  char* argv[] = {program.data(), recipientsFromHeaders.data(), dotsAreText.data(), nullptr};
  pid_t pid = 0;
  if (record) record(DataEndLine());
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  if (spawned != 0) {
    ::close(input[1]);
    return {spawned, "sendmail(" + sendmailPath + ")を起動出来ません。"};
  }
  const bool whole = HandOver(input[1], message);
  if (!whole) ::kill(pid, SIGKILL);
  ::close(input[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!whole) return {EIO, "メールを最後まで読めません。"};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (record) record(HandedOverLine("sendmail"));
    return {};
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A temporary failure: sendmail did not take the message and asks to be tried again.
  return {code == EX_TEMPFAIL ? EAGAIN : EIO,
          "sendmailがエラーで終了しました(" + std::to_string(code) + ")：" + FirstLine(output.get())};
}

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-update as scripts meet it: status 0 once the message is with the running copy, 1 with one
// plain line when no copy runs, 3 when a copy listens but takes nothing in time.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

namespace fs = std::filesystem;

class UpdateCommandTest : public ::testing::Test {
 protected:
  UpdateCommandTest() {
    fs::create_directory(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    address_.sun_family = AF_UNIX;
    socketPath_.copy(address_.sun_path, sizeof address_.sun_path - 1);
  }
  ~UpdateCommandTest() override {
    for (const int fd : sockets_) ::close(fd);
  }

  test::ProgramResult Update(const std::vector<std::string>& args) {
    return test::RunProgram(YOSMERA_UPDATE, args, home_.Path(),
                            {{"HOME", home_.Path()}, {"XDG_RUNTIME_DIR", runtime_}});
  }

  // A socket in the update socket's place; only bound, it is the one a killed copy leaves behind.
  int Bind() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockets_.push_back(fd);
    EXPECT_EQ(::bind(fd, Address(), sizeof address_), 0);
    return fd;
  }
  // Listening, with room for `backlog` connections that wait to be taken.
  int Listen(int backlog) {
    const int fd = Bind();
    EXPECT_EQ(::listen(fd, backlog), 0);
    return fd;
  }
  // Connections that do not wait, until the listener's queue has no room left.
  void FillQueue() {
    for (;;) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      sockets_.push_back(fd);
      if (::connect(fd, Address(), sizeof address_) != 0) {
        ASSERT_EQ(errno, EAGAIN);
        return;
      }
    }
  }
  const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&address_); }

  test::TempFolder home_;
  std::string runtime_ = home_.File("run");
  std::string socketPath_ = runtime_ + "/Yosmera_Update";
  sockaddr_un address_{};
  std::vector<int> sockets_;
};

TEST_F(UpdateCommandTest, TheRunningCopyGetsTheValue) {
  const int listener = Listen(4);
  const test::ProgramResult result = Update({"0x1234"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  sockets_.push_back(connection);
  char bytes[8];
  const ssize_t size = ::recv(connection, bytes, sizeof bytes, MSG_WAITALL);
  EXPECT_EQ(std::string(bytes, std::max<ssize_t>(size, 0)), std::string("\0\0\x12\x34", 4));
}

// Without the toolkit's words, and with the status scripts take for "not running": no socket at
// all, and the socket file of a copy that was killed.
TEST_F(UpdateCommandTest, NoCopyRunningIsOnePlainLine) {
  for (const bool staleSocket : {false, true}) {
    if (staleSocket) Bind();
    const test::ProgramResult result = Update({"1"});
    EXPECT_EQ(result.status, 1) << staleSocket;
    EXPECT_EQ(result.err, "yosmera-update: Yosmera が起動していないため、更新を通知できません。\n") << staleSocket;
    EXPECT_EQ(result.out, "");
  }
}

// A copy whose queue stays full is busy or hung, not gone: the sender waits a few seconds, then
// says so with a status of its own.
TEST_F(UpdateCommandTest, ACopyThatTakesNothingIsNotCalledNotRunning) {
  Listen(0);
  FillQueue();
  const test::ProgramResult result = Update({});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "yosmera-update: Yosmera が応答しないため、更新を通知できません。\n");
}

}  // namespace
}  // namespace yosmera

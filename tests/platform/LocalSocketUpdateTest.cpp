// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LocalSocketUpdate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "support/FakeClock.h"
#include "support/TempFolder.h"
#include "tools/UpdateValue.h"

namespace yosmera {
namespace {

using test::FakeClock;
using test::TempFolder;

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

// A connection that sends nothing: it closes its sending side and waits until the listener has
// judged it and closed, so that each is judged before the next one opens.
void ConnectSilently(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    ::shutdown(fd, SHUT_WR);
    char byte;
    while (::read(fd, &byte, 1) > 0) {
    }
  }
  ::close(fd);
}

class LocalSocketUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    listener_ = std::make_unique<LocalSocketUpdateListener>(QString::fromStdString(socketPath_), clock_);
    ASSERT_TRUE(listener_->Listen([this](std::uint32_t v) { values_.push_back(v); },
                                  [this](const std::string& r) { rejects_.push_back(r); },
                                  [this] { ++showRequests_; }));
  }

  // Runs the event loop until `done` holds, or gives up after some seconds.
  static void ProcessUntil(const std::function<bool()>& done, int seconds = 10) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
  }
  // Until `count` messages were acted on or reported.
  void ProcessUntil(std::size_t count) {
    ProcessUntil([&] { return values_.size() + rejects_.size() + showRequests_ >= count; });
  }

  void SendRaw(const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath_));
    ASSERT_TRUE(socket.waitForConnected(3000));
    socket.write(bytes);
    socket.waitForBytesWritten(3000);
    socket.disconnectFromServer();
  }

  TempFolder folder_;
  std::string socketPath_ = folder_.File("Yosmera_Update");
  FakeClock clock_{2026, 12, 14, 8, 0, 0};
  std::unique_ptr<LocalSocketUpdateListener> listener_;
  std::vector<std::uint32_t> values_;
  std::size_t showRequests_ = 0;
  std::vector<std::string> rejects_;
};

TEST_F(LocalSocketUpdateTest, DeliversTheValueOfEachMessage) {
  ASSERT_EQ(SendUpdateMessage(socketPath_, 0x1234), Delivery::Delivered);
  ASSERT_EQ(SendUpdateMessage(socketPath_, 0xFFFFFFFFu), Delivery::Delivered);
  ProcessUntil(2);
  EXPECT_EQ(values_, (std::vector<std::uint32_t>{0x1234, 0xFFFFFFFFu}));
  EXPECT_TRUE(rejects_.empty());
}

// A minute apart, so that each refusal is reported on its own.
TEST_F(LocalSocketUpdateTest, MalformedMessagesAreRejectedNotActedOn) {
  const QByteArray messages[] = {QByteArray("\x01\x02", 2), QByteArray("\x01\x02\x03\x04\x05", 5), QByteArray(9, 'x'),
                                 QByteArray()};
  for (const QByteArray& message : messages) {
    SendRaw(message);
    ProcessUntil(rejects_.size() + 1);
    clock_.AdvanceMinutes(1);
  }
  EXPECT_TRUE(values_.empty());
  EXPECT_EQ(rejects_, (std::vector<std::string>{"2 バイト", "5 バイト", "8 バイトを超える長さ", "0 バイト"}));
}

TEST_F(LocalSocketUpdateTest, SocketIsOwnerOnly) {
  struct stat st {};
  ASSERT_EQ(::stat(socketPath_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

// A second start asks for the window with a message of its own kind; an update value whose bytes
// read like that request is still an update, and a near miss is refused.
TEST_F(LocalSocketUpdateTest, AShowRequestIsItsOwnKindOfMessage) {
  ASSERT_EQ(SendShowRequest(socketPath_), Delivery::Delivered);
  ProcessUntil(1);
  ASSERT_EQ(SendUpdateMessage(socketPath_, 0x53484F57), Delivery::Delivered);
  ProcessUntil(2);
  SendRaw("YOSMSHOX");
  ProcessUntil(3);
  EXPECT_EQ(showRequests_, 1u);
  EXPECT_EQ(values_, (std::vector<std::uint32_t>{0x53484F57}));
  EXPECT_EQ(rejects_, (std::vector<std::string>{"8 バイト"}));
}

// Connections that send nothing, a thousand in a row: one report at once, one with the count when
// the minute is over, and the messages in between still arrive.
TEST_F(LocalSocketUpdateTest, AFloodOfSilentConnectionsIsReportedOnceAMinuteWithItsCount) {
  std::atomic<bool> judged = false;  // every connection of the flood, each before the next opens
  std::thread flood([&] {
    for (int i = 0; i < 500; ++i) ConnectSilently(socketPath_);
    SendUpdateMessage(socketPath_, 7);
    for (int i = 0; i < 500; ++i) ConnectSilently(socketPath_);
    judged = true;
  });
  ProcessUntil([&] { return judged.load(); }, 60);
  flood.join();
  ProcessUntil([this] { return !values_.empty(); });
  EXPECT_EQ(rejects_, (std::vector<std::string>{"0 バイト"}));
  EXPECT_EQ(values_, (std::vector<std::uint32_t>{7}));

  clock_.AdvanceMinutes(1);
  ProcessUntil([this] { return rejects_.size() == 2; });
  EXPECT_EQ(rejects_, (std::vector<std::string>{"0 バイト", "0 バイトなど 999 件"}));
}

TEST(RejectionTally, ReportsAtMostOnceAMinuteWithTheCountOfWhatItHeldBack) {
  FakeClock clock{2026, 12, 14, 8, 0, 0};
  std::vector<std::string> reports;
  RejectionTally tally(clock, [&](const std::string& reason) { reports.push_back(reason); });
  struct Step {
    int seconds;                       // the clock moves on by this much first
    const char* reason;                // a refusal, or none to look whether the held-back ones are due
    std::vector<std::string> reports;  // every report so far
  };
  const Step steps[] = {
      {0, "0 バイト", {"0 バイト"}},
      {10, "2 バイト", {"0 バイト"}},
      {49, nullptr, {"0 バイト"}},
      {1, nullptr, {"0 バイト", "2 バイト"}},  // one held back: its own reason
      {30, "0 バイト", {"0 バイト", "2 バイト"}},
      {29, "他のユーザーからの接続", {"0 バイト", "2 バイト"}},
      {1, "5 バイト", {"0 バイト", "2 バイト", "5 バイトなど 3 件"}},
      {3600, "1 バイト", {"0 バイト", "2 バイト", "5 バイトなど 3 件", "1 バイト"}},
      // The clock set back an hour: the minute counts as passed.
      {-3600, "3 バイト", {"0 バイト", "2 バイト", "5 バイトなど 3 件", "1 バイト", "3 バイト"}},
  };
  for (const Step& step : steps) {
    clock.AdvanceSeconds(step.seconds);
    if (step.reason) {
      tally.Add(step.reason);
    } else {
      tally.ReportHeldBackWhenDue();
    }
    EXPECT_EQ(reports, step.reports) << (step.reason ? step.reason : "(due?)") << " after " << step.seconds;
  }
  EXPECT_FALSE(tally.HoldsBack());
}

// A listener that takes its connections late: every sender waits in the full queue and gets its
// message through once the listener gets round to it.
TEST(SendUpdateMessage, WaitsForRoomWhileTheListenerIsBusy) {
  TempFolder folder;
  const std::string path = folder.File("Yosmera_Update");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  // Fill the queue up: a connection that does not wait is refused once it is full.
  std::vector<int> fillers;
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ASSERT_EQ(errno, EAGAIN);
      ::close(fd);
      break;
    }
    fillers.push_back(fd);
  }

  constexpr std::uint32_t kSenders = 5;
  std::vector<std::future<Delivery>> results;
  for (std::uint32_t value = 1; value <= kSenders; ++value) {
    results.push_back(std::async(std::launch::async, [&, value] { return SendUpdateMessage(path, value); }));
  }
  // Busy for a moment: a sender that gives up instead of waiting has ended by now.
  EXPECT_EQ(results.front().wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  for (const int fd : fillers) ::close(fd);  // each is taken as a connection without a message

  std::vector<std::uint32_t> received;
  pollfd ready{listener, POLLIN, 0};
  for (std::size_t taken = 0; taken < fillers.size() + kSenders && ::poll(&ready, 1, 10000) == 1; ++taken) {
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    unsigned char bytes[4];
    if (::recv(connection, bytes, sizeof bytes, MSG_WAITALL) == 4) {
      received.push_back(std::uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]);
    }
    ::close(connection);
  }
  for (std::future<Delivery>& result : results) EXPECT_EQ(result.get(), Delivery::Delivered);
  std::sort(received.begin(), received.end());
  EXPECT_EQ(received, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  ::close(listener);
}

// Three hundred senders at once against the program's listener.
TEST_F(LocalSocketUpdateTest, ManySendersAtOnceAllGetThrough) {
  constexpr std::uint32_t kSenders = 300;
  std::vector<std::future<Delivery>> results;
  for (std::uint32_t value = 0; value < kSenders; ++value) {
    results.push_back(std::async(std::launch::async, [this, value] { return SendUpdateMessage(socketPath_, value); }));
  }
  ProcessUntil([this] { return values_.size() == kSenders; }, 30);
  for (std::future<Delivery>& result : results) EXPECT_EQ(result.get(), Delivery::Delivered);
  std::sort(values_.begin(), values_.end());
  for (std::uint32_t value = 0; value < kSenders; ++value) ASSERT_EQ(values_.at(value), value);
}

// Nothing listens: no socket, or the socket file of a copy that ended without removing it.
TEST(SendUpdateMessage, SaysSoWhenNothingListens) {
  TempFolder folder;
  const std::string stale = folder.File("stale");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(stale);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);

  EXPECT_EQ(SendUpdateMessage(folder.File("none"), 1), Delivery::NothingListens);
  EXPECT_EQ(SendUpdateMessage(stale, 1), Delivery::NothingListens);
  EXPECT_EQ(SendShowRequest(stale), Delivery::NothingListens);
  EXPECT_EQ(SendUpdateMessage(folder.File(std::string(200, 'x')), 1), Delivery::SocketUnusable);
  EXPECT_EQ(SendUpdateMessage("", 1), Delivery::SocketUnusable);
}

TEST(ParseUpdateValue, AcceptsDecimalAndHexWithin32Bits) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
  };
  const Case cases[] = {
      {"0", 0u},
      {"4660", 4660u},
      {"0x1234", 0x1234u},
      {"0XfFfFfFfF", 0xFFFFFFFFu},
      {"4294967296", std::nullopt},
      {"-1", std::nullopt},
      {"0x", std::nullopt},
      {"12ab", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUpdateValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace yosmera

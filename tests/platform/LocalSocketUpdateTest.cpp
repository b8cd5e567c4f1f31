#include "platform/linux/LocalSocketUpdate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <sys/stat.h>

#include <vector>

#include "support/TempFolder.h"
#include "tools/UpdateValue.h"

namespace yosmera {
namespace {

using test::TempFolder;

class LocalSocketUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    listener_ = std::make_unique<LocalSocketUpdateListener>(socketPath_);
    ASSERT_TRUE(listener_->Listen([this](std::uint32_t v) { values_.push_back(v); },
                                  [this](const std::string& r) { rejects_.push_back(r); },
                                  [this] { ++showRequests_; }));
  }

  // Runs the event loop until `count` messages were judged, or gives up after a few seconds.
  void ProcessUntil(std::size_t count) {
    QDeadlineTimer deadline(5000);
    while (values_.size() + rejects_.size() + showRequests_ < count && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
  }

  void SendRaw(const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    ASSERT_TRUE(socket.waitForConnected(3000));
    socket.write(bytes);
    socket.waitForBytesWritten(3000);
    socket.disconnectFromServer();
  }

  TempFolder folder_;
  QString socketPath_ = QString::fromStdString(folder_.File("Yosmera_Update"));
  std::unique_ptr<LocalSocketUpdateListener> listener_;
  std::vector<std::uint32_t> values_;
  std::size_t showRequests_ = 0;
  std::vector<std::string> rejects_;
};

TEST_F(LocalSocketUpdateTest, DeliversTheValueOfEachMessage) {
  QString error;
  ASSERT_TRUE(SendUpdateMessage(socketPath_, 0x1234, error));
  ASSERT_TRUE(SendUpdateMessage(socketPath_, 0xFFFFFFFFu, error));
  ProcessUntil(2);
  EXPECT_EQ(values_, (std::vector<std::uint32_t>{0x1234, 0xFFFFFFFFu}));
  EXPECT_TRUE(rejects_.empty());
}

TEST_F(LocalSocketUpdateTest, MalformedMessagesAreRejectedNotActedOn) {
  SendRaw(QByteArray("\x01\x02", 2));
  SendRaw(QByteArray("\x01\x02\x03\x04\x05", 5));
  SendRaw(QByteArray());
  ProcessUntil(3);
  EXPECT_TRUE(values_.empty());
  EXPECT_EQ(rejects_.size(), 3u);
}

TEST_F(LocalSocketUpdateTest, SocketIsOwnerOnly) {
  struct stat st {};
  ASSERT_EQ(::stat(socketPath_.toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST(SendUpdateMessage, FailsWhenNoCopyListens) {
  TempFolder folder;
  QString error;
  EXPECT_FALSE(SendUpdateMessage(QString::fromStdString(folder.File("none")), 1, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ParseUpdateValue, AcceptsDecimalAndHexWithin32Bits) {
  struct Case { const char* text; std::optional<std::uint32_t> value; };
  const Case cases[] = {
      {"0", 0u},         {"4660", 4660u},        {"0x1234", 0x1234u},
      {"0XfFfFfFfF", 0xFFFFFFFFu}, {"4294967296", std::nullopt}, {"-1", std::nullopt},
      {"0x", std::nullopt},        {"12ab", std::nullopt},       {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUpdateValue(c.text), c.value) << c.text;
}

// A second start asks for the window with a message of its own kind; an update value whose bytes
// read like that request is still an update, and a near miss is refused.
TEST_F(LocalSocketUpdateTest, AShowRequestIsItsOwnKindOfMessage) {
  QString error;
  ASSERT_TRUE(SendShowRequest(socketPath_, error));
  ProcessUntil(1);
  ASSERT_TRUE(SendUpdateMessage(socketPath_, 0x53484F57, error));
  ProcessUntil(2);
  SendRaw("YOSMSHOX");
  ProcessUntil(3);
  EXPECT_EQ(showRequests_, 1u);
  EXPECT_EQ(values_, (std::vector<std::uint32_t>{0x53484F57}));
  EXPECT_EQ(rejects_, (std::vector<std::string>{"8 バイト"}));
}

}  // namespace
}  // namespace yosmera

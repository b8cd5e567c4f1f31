// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notices through a real notification service: dunst on a private session bus
// (with_notification_daemon.sh), read back with its own control program; and a session bus
// without any service, where the notifier says that nobody took the notice.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

#include "platform/linux/FreedesktopNotifier.h"

namespace yosmera {
namespace {

struct Shown {
  std::string summary;
  std::string body;
  bool stays;  // no time-out: the service shows critical notices until they are dismissed
  std::string appname;
};

QByteArray Dunstctl(const QStringList& arguments) {
  QProcess control;
  control.start(QStringLiteral("dunstctl"), arguments);
  EXPECT_TRUE(control.waitForFinished(10000)) << arguments.join(' ').toStdString();
  return control.readAllStandardOutput();
}

// Every notice the service has shown, closed so that its history lists them, newest first.
std::vector<Shown> ShownNotices() {
  Dunstctl({QStringLiteral("close-all")});
  const QJsonArray history = QJsonDocument::fromJson(Dunstctl({QStringLiteral("history")}))
                                 .object()[QStringLiteral("data")]
                                 .toArray()[0]
                                 .toArray();
  std::vector<Shown> shown;
  for (const QJsonValue& entry : history) {
    const QJsonObject notice = entry.toObject();
    const auto field = [&notice](const char* name) {
      return notice[QLatin1String(name)].toObject()[QStringLiteral("data")].toString().toStdString();
    };
    const double timeout = notice[QStringLiteral("timeout")].toObject()[QStringLiteral("data")].toDouble();
    shown.push_back({field("summary"), field("body"), timeout == 0, field("appname")});
  }
  return shown;
}

// The notices shown since `earlier` was taken.
std::vector<Shown> ShownSince(const std::vector<Shown>& earlier) {
  std::vector<Shown> shown = ShownNotices();
  shown.resize(shown.size() - earlier.size());
  return shown;
}

TEST(FreedesktopNotifierTest, WithDaemonANoticeOfTheSameKeyReplacesTheEarlierOne) {
  const std::vector<Shown> earlier = ShownNotices();
  FreedesktopNotifier notifier(QStringLiteral("io.github.yosmera.Yosmera"));
  EXPECT_TRUE(notifier.Notify({"a", "スケジュールの送信に失敗しました", "12/14 10:00 会議\n1回目", false}));
  // The critical notices stay, so all three would be counted were one not replaced.
  EXPECT_TRUE(notifier.Notify({"b", "週間スケジュールの送信に失敗しました", "接続を拒否されました", true}));
  EXPECT_TRUE(notifier.Notify({"a", "スケジュールの送信に失敗しました", "12/14 10:00 会議\n2回目", true}));
  const std::vector<Shown> shown = ShownSince(earlier);
  ASSERT_EQ(shown.size(), 2u);
  const auto titled = [&shown](const std::string& summary) {
    return *std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.summary == summary; });
  };
  const Shown reminder = titled("スケジュールの送信に失敗しました");
  EXPECT_EQ(reminder.body, "12/14 10:00 会議\n2回目");
  EXPECT_TRUE(reminder.stays);
  EXPECT_EQ(reminder.appname, "Yosmera");
  EXPECT_TRUE(titled("週間スケジュールの送信に失敗しました").stays);
}

// A normal notice goes away by itself.
TEST(FreedesktopNotifierTest, WithDaemonANormalNoticeTimesOut) {
  const std::vector<Shown> earlier = ShownNotices();
  FreedesktopNotifier notifier(QStringLiteral("io.github.yosmera.Yosmera"));
  EXPECT_TRUE(notifier.Notify({"c", "スケジュールの送信に失敗しました", "再送信します", false}));
  const std::vector<Shown> shown = ShownSince(earlier);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].stays);
}

TEST(FreedesktopNotifierTest, WithoutDaemonNobodyTakesTheNotice) {
  FreedesktopNotifier notifier(QStringLiteral("io.github.yosmera.Yosmera"));
  EXPECT_FALSE(notifier.Notify({"a", "スケジュールの送信に失敗しました", "12/14 10:00 会議", false}));
}

}  // namespace
}  // namespace yosmera

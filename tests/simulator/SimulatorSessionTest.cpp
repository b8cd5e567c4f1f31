// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/SimulatorSession.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ControllerFakes.h"
#include "schedule/DueSearchTestSupport.h"
#include "simulator/SimulationLogLines.h"
#include "simulator/SimulatorTestSupport.h"
#include "support/FakeClock.h"

namespace yosmera {
namespace {

using test::At;
using test::Log;

class SimulatorSessionTest : public ::testing::Test {
 protected:
  SimulatorSessionTest() { settings_.notice.DayScheduleTime = 540; }

  void Add(const LocalTime& start, const std::string& subject) {
    test::AddAppointment(table_, start, JustTime, subject);
  }

  // What a view shows after taking every update since it was last emptied.
  std::string View() {
    const LogUpdate update = session_.TakeLogUpdate();
    if (update.restart) view_.clear();
    view_ += update.added;
    return view_;
  }

  test::FakeClock clock_{2024, 5, 1, 12, 0};
  ScheduleTable table_{clock_};
  Settings settings_;
  test::FakePrompter prompter_;
  SimulatorSession session_{table_, settings_, prompter_};
  std::string view_;
};

// A refused start shows its message or asks its question and leaves the running simulation an
// hour in as it was; a confirmed long range and a short one start afresh.
TEST_F(SimulatorSessionTest, StartChecksGoThroughThePrompter) {
  struct Case {
    const char* name;
    CalendarDate to;
    bool answer;  // to the long-range question
    bool started;
    int messages;
    int questions;
  };
  const Case cases[] = {
      {"end before start", {2024, 5, 13}, true, false, 1, 0},
      {"32 days, declined", {2024, 6, 15}, false, false, 0, 1},
      {"32 days, confirmed", {2024, 6, 15}, true, true, 0, 1},
      {"31 days", {2024, 6, 14}, false, true, 0, 0},
  };
  Add(At(2024, 5, 14, 0, 30), "朝の予定");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter_ = test::FakePrompter();
    prompter_.answers = {c.answer};
    ASSERT_TRUE(session_.Begin({2024, 5, 14}, {2024, 5, 14}));
    session_.Simulator().Tick();
    const std::string running = View();

    EXPECT_EQ(session_.Begin({2024, 5, 14}, c.to), c.started);
    EXPECT_EQ(prompter_.messages, std::vector<std::string>(c.messages, kEndBeforeStartMessage));
    EXPECT_EQ(prompter_.questions, std::vector<std::string>(c.questions, kLongRangeQuestion));
    EXPECT_TRUE(session_.Simulator().IsRunning());
    EXPECT_EQ(View(), c.started ? DayBannerLine(At(2024, 5, 14)) : running);
    session_.Simulator().Tick();
    EXPECT_EQ(session_.Simulator().HourText(), c.started ? "2024年05月14日(火) 01時" : "2024年05月14日(火) 02時");
  }
}

// A run replays the table and settings as they stood at its start, whatever the program does to
// its own meanwhile; the next start takes them as they stand then.
TEST_F(SimulatorSessionTest, RunReplaysTheTableAndSettingsOfItsStart) {
  Add(At(2024, 5, 14, 10, 0), "最初の予定");
  ASSERT_TRUE(session_.Begin({2024, 5, 14}, {2024, 5, 14}));
  table_.Truncate(0);
  Add(At(2024, 5, 14, 9, 30), "読み直した予定");
  settings_.notice.DayScheduleTime = 600;
  session_.Simulator().RunToEnd();
  EXPECT_EQ(View(), Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 09:00 日次処理の実行",
                         "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-xx:xx 最初の予定",
                         " <<< 予定通知テストを終了します。>>>"}));

  ASSERT_TRUE(session_.Begin({2024, 5, 14}, {2024, 5, 14}));
  session_.Simulator().RunToEnd();
  EXPECT_EQ(View(), Log({" <<< 2024年05月14日に通知する予定を検索します。>>>",
                         "0001 2024/05/14 09:30 [予定日時＿] 2024/05/14 09:30-xx:xx 読み直した予定",
                         "0000 2024/05/14 10:00 日次処理の実行", " <<< 予定通知テストを終了します。>>>"}));
}

// Each update carries only what was added since the last one, and says when a new run emptied
// the log.
TEST_F(SimulatorSessionTest, LogUpdatesCarryOnlyTheNewPart) {
  session_.Simulator().TogglePower();
  LogUpdate update = session_.TakeLogUpdate();
  EXPECT_FALSE(update.restart);
  EXPECT_EQ(update.added, kPowerOffLine);
  EXPECT_EQ(session_.TakeLogUpdate().added, "");

  ASSERT_TRUE(session_.Begin({2024, 5, 14}, {2024, 5, 15}));
  update = session_.TakeLogUpdate();
  EXPECT_TRUE(update.restart);
  EXPECT_EQ(update.added, DayBannerLine(At(2024, 5, 14)));
  // The power stays off until the next morning: time passes and nothing is written.
  for (int tick = 0; tick < 30; ++tick) {
    session_.Simulator().Tick();
    update = session_.TakeLogUpdate();
    EXPECT_FALSE(update.restart);
    EXPECT_EQ(update.added, "") << tick;
  }
  session_.Simulator().TogglePower();
  session_.Simulator().Tick();
  session_.Simulator().Stop();
  update = session_.TakeLogUpdate();
  EXPECT_FALSE(update.restart);
  EXPECT_EQ(update.added, Log({" <<< PC 電源ON状態をテストします。>>>", "0000 2024/05/15 06:00 日次処理の実行",
                               " <<< 予定通知テストを強制終了します。>>>"}));
}

}  // namespace
}  // namespace yosmera

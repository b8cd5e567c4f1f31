// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arguments of yosmera-simulate:
//   --from YYYY/MM/DD --to YYYY/MM/DD [--schedule FILE]
//   [--power-off "YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM"]...
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "schedule/Calendar.h"
#include "simulator/PowerOffRun.h"

namespace yosmera {

inline constexpr const char* kSimulateUsage =
    "使い方: yosmera-simulate --from YYYY/MM/DD --to YYYY/MM/DD [--schedule ファイル] "
    "[--power-off \"YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM\"]...\n"
    "通知テストを全速で実行し、そのログを標準出力に書きます。ファイルは何も書き換えません。\n"
    "\n"
    "  --from 日付           最初の日\n"
    "  --to 日付             最後の日\n"
    "  --schedule ファイル   このスケジュールファイルで試す (省略すると作業フォルダに保存された\n"
    "                        送信状態)\n"
    "  --power-off 範囲      この間は電源が切れていたものとする (何度でも指定できる)\n"
    "  --help                この説明を表示して終了する\n"
    "  --version             版を表示して終了する\n";

struct SimulateArguments {
  CalendarDate from;
  CalendarDate to;
  std::optional<std::string> scheduleFile;  // none: the saved send-state copy of the work folder
  std::vector<PowerOffRange> powerOff;
};

// Refuses an argument that is unknown, repeated (except --power-off) or lacks its value, a date or
// time that does not exist in 1900..2099, a range that ends before it begins, and a missing --from
// or --to.
ParsedArguments<SimulateArguments> ParseSimulateArguments(const std::vector<std::string>& args);

}  // namespace yosmera

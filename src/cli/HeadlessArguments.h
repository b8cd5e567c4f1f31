// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of yosmera-headless: [--start].
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace yosmera {

inline constexpr const char* kHeadlessUsage =
    "使い方: yosmera-headless [--start]\n"
    "ウィンドウなしでスケジュール通知を実行します。ログは標準出力に書きます。SIGTERM か SIGINT で\n"
    "送信状態を保存して終了します。\n"
    "\n"
    "  --start     起動時の設定にかかわらず、すぐに通知を開始する\n"
    "  --help      この説明を表示して終了する\n"
    "  --version   版を表示して終了する\n";

struct HeadlessOptions {
  bool startNotification = false;  // --start: start notification at once, whatever the start option
  bool operator==(const HeadlessOptions&) const = default;
};

ParsedArguments<HeadlessOptions> ParseHeadlessArguments(const std::vector<std::string>& args);

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of yosmera, the desktop program: no options of its own beyond --help and
// --version (the toolkit takes its own, such as -platform, before this parser sees the rest).
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace yosmera {

inline constexpr const char* kDesktopUsage =
    "使い方: yosmera\n"
    "スケジュールを電子メールで通知します。通知領域に常駐し、アイコンのメニューから操作します。\n"
    "既に起動しているときは、そのウィンドウを表示して終了します。\n"
    "\n"
    "  --help      この説明を表示して終了する\n"
    "  --version   版を表示して終了する\n";

struct DesktopOptions {
  bool operator==(const DesktopOptions&) const = default;
};

ParsedArguments<DesktopOptions> ParseDesktopArguments(const std::vector<std::string>& args);

}  // namespace yosmera

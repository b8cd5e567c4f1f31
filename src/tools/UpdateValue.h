// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of yosmera-update: [VALUE].
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"

namespace yosmera {

inline constexpr const char* kUpdateUsage =
    "使い方: yosmera-update [値]\n"
    "起動中の Yosmera に、スケジュールファイルを読み直すよう伝えます。値は 10 進数か 0x で始まる\n"
    "16 進数の 32 ビットの数で、省略すると 0 です。\n"
    "Yosmera が起動していないときは終了コード 1、起動していても通知が届かなかったときは 3 で\n"
    "終わります。\n"
    "\n"
    "  --help      この説明を表示して終了する\n"
    "  --version   版を表示して終了する\n";

// The value argument: decimal, or hexadecimal with a 0x prefix, within 32 bits.
std::optional<std::uint32_t> ParseUpdateValue(std::string_view text);

// The value to send, 0 when none is given.
ParsedArguments<std::uint32_t> ParseUpdateArguments(const std::vector<std::string>& args);

}  // namespace yosmera

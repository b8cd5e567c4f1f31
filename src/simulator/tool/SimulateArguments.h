#pragma once
// The arguments of yosmera-simulate:
//   --from YYYY/MM/DD --to YYYY/MM/DD [--schedule FILE]
//   [--power-off "YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM"]...
#include <optional>
#include <string>
#include <vector>

#include "schedule/Calendar.h"
#include "simulator/PowerOffRun.h"

namespace yosmera {

inline constexpr const char* kSimulateUsage =
    "使い方: yosmera-simulate --from YYYY/MM/DD --to YYYY/MM/DD [--schedule ファイル] "
    "[--power-off \"YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM\"]...";

struct SimulateArguments {
  CalendarDate from;
  CalendarDate to;
  std::optional<std::string> scheduleFile;  // none: the saved send-state copy of the work folder
  std::vector<PowerOffRange> powerOff;
};

// Nothing when an argument is unknown, repeated (except --power-off), lacks its value, or holds a
// date or time that does not exist in 1900..2099, or a range that ends before it begins.
std::optional<SimulateArguments> ParseSimulateArguments(const std::vector<std::string>& args);

}  // namespace yosmera

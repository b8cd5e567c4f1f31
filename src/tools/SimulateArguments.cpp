// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SimulateArguments.h"

#include <string_view>
#include <tuple>

namespace yosmera {
namespace {

// Shared by every check that fails on the shape of the text rather than on its value.
constexpr const char* kDateForm = "日付は YYYY/MM/DD の形で書きます";
constexpr const char* kRangeForm = "範囲は \"YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM\" の形で書きます";

// The number written by exactly the digits text[pos, pos + count), or -1.
int DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY/MM/DD" of a real day of 1900..2099, the years the calendar can convert; else nothing, with
// the reason.
std::optional<CalendarDate> ParseDate(std::string_view text, std::string& reason) {
  // The length and separators are checked first, so the digit reads below stay inside the text.
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') {
    reason = kDateForm;
    return std::nullopt;
  }
  const CalendarDate date{DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2)};
  // Any -1 means a non-digit, reported as a form error before the range checks, so "2007/ab/01"
  // gets kDateForm, not the nonexistent-date reason.
  if (date.year < 0 || date.month < 0 || date.day < 0) {
    reason = kDateForm;
  } else if (date.year < 1900 || date.year > 2099) {
    reason = "1900 年から 2099 年までの日付にしてください";
  } else if (date.month < 1 || date.month > 12 || date.day < 1 ||
             date.day > kMonthLength[IsLeapYear(date.year)][static_cast<std::size_t>(date.month - 1)]) {
    reason = "存在しない日付です";
  } else {
    return date;
  }
  return std::nullopt;
}

// "YYYY/MM/DD HH:MM", cut from a range of the right length.
std::optional<LocalTime> ParseDateTime(std::string_view text, std::string& reason) {
  // No length check: ParseRange cuts exactly 16 characters for each side from a 33-character text,
  // so indexes 10 to 15 exist.
  if (text[10] != ' ' || text[13] != ':') {
    reason = kRangeForm;
    return std::nullopt;
  }
  // A failed date leaves its own reason in place.
  const std::optional<CalendarDate> date = ParseDate(text.substr(0, 10), reason);
  if (!date) return std::nullopt;
  const int hour = DigitsAt(text, 11, 2);
  const int minute = DigitsAt(text, 14, 2);
  // Non-digits are a form error, while digits out of range, such as hour 24 or minute 60, are a
  // nonexistent time.
  if (hour < 0 || minute < 0) {
    reason = kRangeForm;
    return std::nullopt;
  }
  if (hour > 23 || minute > 59) {
    reason = "存在しない時刻です";
    return std::nullopt;
  }
  LocalTime time;
  time.year = date->year - 1900;
  time.month = date->month - 1;
  time.monthDay = date->day;
  time.hour = hour;
  time.minute = minute;
  return time;
}

std::optional<PowerOffRange> ParseRange(std::string_view text, std::string& reason) {
  if (text.size() != 33 || text[16] != '-') {
    reason = kRangeForm;
    return std::nullopt;
  }
  const std::optional<LocalTime> from = ParseDateTime(text.substr(0, 16), reason);
  // The end is parsed only when the start succeeded, so the reason describes the first failure
  // rather than being overwritten.
  const std::optional<LocalTime> to = from ? ParseDateTime(text.substr(17), reason) : std::nullopt;
  if (!from || !to) return std::nullopt;
  const auto key = [](const LocalTime& t) { return std::tie(t.year, t.month, t.monthDay, t.hour, t.minute); };
  // Equal ends are accepted as a range with no minutes.
  if (key(*to) < key(*from)) {
    reason = "範囲の終わりが始まりより前です";
    return std::nullopt;
  }
  return PowerOffRange{*from, *to};
}

// Every option that is not an information request takes exactly one value.
bool TakesValue(const std::string& option) {
  return option == "--from" || option == "--to" || option == "--schedule" || option == "--power-off";
}

}  // namespace

ParsedArguments<SimulateArguments> ParseSimulateArguments(const std::vector<std::string>& args) {
  SimulateArguments parsed;
  std::optional<CalendarDate> from;
  std::optional<CalendarDate> to;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // An information request acts where it stands: "--help --from x" shows help, but "--from x
    // --help" first fails on x.
    if (const std::optional<InfoRequest> request = InfoRequestFor(option)) return *request;
    if (!TakesValue(option)) return UnknownArgument(option);
    // An option in last place has no value to take.
    if (i + 1 >= args.size()) return BadArgument{option, kMissingValue};
    // The value is consumed whatever it looks like, so "--from --to" judges "--to" as a date.
    const std::string& value = args[++i];
    const std::string shown = OptionWithValue(option, value);
    std::string reason;
    if (option == "--from" || option == "--to") {
      // One branch serves both dates through a reference, so repetition and parsing are checked
      // the same way.
      std::optional<CalendarDate>& date = option == "--from" ? from : to;
      if (date) return BadArgument{shown, kRepeatedOption};
      if (!(date = ParseDate(value, reason))) return BadArgument{shown, reason};
    } else if (option == "--schedule") {
      if (parsed.scheduleFile) return BadArgument{shown, kRepeatedOption};
      parsed.scheduleFile = value;
    } else {
      // Only --power-off reaches this branch, and it may repeat, so ranges are appended in the
      // order given.
      const std::optional<PowerOffRange> range = ParseRange(value, reason);
      if (!range) return BadArgument{shown, reason};
      parsed.powerOff.push_back(*range);
    }
  }
  // The required options are checked only after every argument has been read, so an error in a
  // later argument is reported first.
  if (!from) return BadArgument{"--from", kRequiredOption};
  if (!to) return BadArgument{"--to", kRequiredOption};
  parsed.from = *from;
  parsed.to = *to;
  return parsed;
}

}  // namespace yosmera

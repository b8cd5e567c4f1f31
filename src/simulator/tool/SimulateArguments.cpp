/*
 * Parses yosmera-simulate's arguments as option and value pairs, and any failure gives no result
 * at all. A date is checked by its length and slash positions, its digits, then the years
 * 1900..2099 and the real length of its month. A power-off range is two such date-times joined by
 * "-" whose end may equal its start but not precede it. --from, --to and --schedule are each taken
 * once, --power-off any number of times, and both dates are required.
 */
#include "simulator/tool/SimulateArguments.h"

#include <string_view>
#include <tuple>

namespace yosmera {
namespace {

// The number written by exactly the digits text[pos, pos + count), or -1.
int DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  // Callers check the text's length first, so every index read here lies inside the text.
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY/MM/DD" of a real day of 1900..2099, the years the calendar can convert.
std::optional<CalendarDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
  const CalendarDate date{DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2)};
  // A non-digit gives -1, which fails these checks, e.g. "2007/1x/01" gives month -1; the month is
  // checked for 1..12 before it indexes the length table.
  if (date.year < 1900 || date.year > 2099 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > kMonthLength[IsLeapYear(date.year)][static_cast<std::size_t>(date.month - 1)]) {
    return std::nullopt;
  }
  return date;
}

// "YYYY/MM/DD HH:MM".
std::optional<LocalTime> ParseDateTime(std::string_view text) {
  if (text.size() != 16 || text[10] != ' ' || text[13] != ':') return std::nullopt;
  const std::optional<CalendarDate> date = ParseDate(text.substr(0, 10));
  const int hour = DigitsAt(text, 11, 2);
  const int minute = DigitsAt(text, 14, 2);
  if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  // Only the date, hour and minute are set here.
  LocalTime time;
  time.year = date->year - 1900;
  time.month = date->month - 1;
  time.monthDay = date->day;
  time.hour = hour;
  time.minute = minute;
  return time;
}

std::optional<PowerOffRange> ParseRange(std::string_view text) {
  // Two 16-character date-times and the "-" between them make 33 characters.
  if (text.size() != 33 || text[16] != '-') return std::nullopt;
  const std::optional<LocalTime> from = ParseDateTime(text.substr(0, 16));
  const std::optional<LocalTime> to = ParseDateTime(text.substr(17));
  if (!from || !to) return std::nullopt;
  const auto key = [](const LocalTime& t) { return std::tie(t.year, t.month, t.monthDay, t.hour, t.minute); };
  // Tuples compare field by field, so a later minute of an earlier day still counts as earlier;
  // equal ends are accepted.
  if (key(*to) < key(*from)) return std::nullopt;
  return PowerOffRange{*from, *to};
}

}  // namespace

std::optional<SimulateArguments> ParseSimulateArguments(const std::vector<std::string>& args) {
  SimulateArguments parsed;
  std::optional<CalendarDate> from;
  std::optional<CalendarDate> to;
  // Arguments are read in pairs, and an odd count leaves an option without a value; a value that
  // looks like an option is taken as it is, so "--from --to" fails as a date.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    // A second --from or --to fails the !from test and lands in the final branch, which refuses
    // it.
    if (option == "--from" && !from) {
      if (!(from = ParseDate(value))) return std::nullopt;
    } else if (option == "--to" && !to) {
      if (!(to = ParseDate(value))) return std::nullopt;
    } else if (option == "--schedule" && !parsed.scheduleFile) {
      parsed.scheduleFile = value;
    } else if (option == "--power-off") {
      const std::optional<PowerOffRange> range = ParseRange(value);
      if (!range) return std::nullopt;
      parsed.powerOff.push_back(*range);
    } else {
      return std::nullopt;
    }
  }
  // Both dates are required; their order is judged later by BeginTestRun.
  if (!from || !to) return std::nullopt;
  parsed.from = *from;
  parsed.to = *to;
  return parsed;
}

}  // namespace yosmera

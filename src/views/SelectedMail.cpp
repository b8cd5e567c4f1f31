// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/SelectedMail.h"

#include <charconv>

#include "common/FormatText.h"
#include "mail/MailerHandOff.h"

namespace yosmera {
namespace {

// A list line is formatted into a buffer of this many units.
constexpr std::size_t kLineCapacity = 1024;

std::vector<std::string> ListLines(const ScheduleTable& table, const std::vector<int>& order) {
  std::vector<std::string> lines;
  lines.reserve(order.size());
  for (const int index : order) {
    lines.push_back(SelectedMailLine(static_cast<int>(lines.size()) + 1, table.Record(index)));
  }
  return lines;
}

}  // namespace

std::string SelectedMailLine(int number, const ScheduleRecord& record) {
  const LocalTime& s = record.Start;
  return FormatText(kLineCapacity, "%04d %04d/%02d/%02d %02d:%02d-%s %s", number, s.year + 1900, s.month + 1,
                    s.monthDay, s.hour, s.minute, EndTimeText(record).c_str(), record.Subject.c_str());
}

void SelectedMailList::Rebuild(const ScheduleTable& table) {
  lines_ = ListLines(table, OrderByStart(table));
  selected_ = 0;
}

void SelectedMailList::SelectRow(int row) {
  selected_ = row >= 0 && row < static_cast<int>(lines_.size()) ? row + 1 : 0;
}

int SelectedMailList::SelectTypedNumber(std::string_view text) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  const bool wellFormed =
      error == std::errc() && stop == end && text.size() <= static_cast<std::size_t>(kScheduleNumberDigits);
  SelectRow(wellFormed ? number - 1 : -1);
  return selected_ - 1;
}

HandOffResult SelectedMailList::HandOff(const ScheduleTable& table, const Settings& settings, Prompter& prompter,
                                        UrlOpener& opener, Clipboard& clipboard) const {
  if (selected_ <= 0) return HandOffResult::NoCurrentLine;
  // The lines the table gives now: any difference from the list on the screen means a load came
  // between, and the selected line may no longer be the appointment it names.
  const std::vector<int> order = OrderByStart(table);
  if (ListLines(table, order) != lines_) return HandOffResult::NoCurrentLine;
  // A copy: the hand-off waits for the user, and the table may change meanwhile.
  const ScheduleRecord record = table.Record(  // NOLINT(performance-unnecessary-copy-initialization)
      order[static_cast<std::size_t>(selected_ - 1)]);
  return HandOffToMailer(record, settings, prompter, opener, clipboard);
}

}  // namespace yosmera

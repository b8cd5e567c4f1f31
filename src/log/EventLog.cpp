// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/EventLog.h"

#include <algorithm>
#include <cstdarg>

#include "common/FormatText.h"

namespace yosmera {

// The stamp's month is stored from 0, hence the +1; the formatted text gets its own capacity, so a
// long message is cut behind the 15-character stamp rather than the stamp being lost.
void EventLog::WriteLog(const char* format, ...) {
  const LocalTime now = clock_.Now();
  std::string line = FormatText(kLineCapacity, "%02d/%02d %02d:%02d:%02d ", now.month + 1, now.monthDay, now.hour,
                                now.minute, now.second);
  std::va_list args;
  va_start(args, format);
  line += FormatTextV(kTextCapacity, format, args);
  va_end(args);
  // Once the ring has wrapped, this overwrites the oldest line.
  lines_[NextLine_] = std::move(line);

  // LastLine_ is kept apart because NextLine_ may wrap to 0 right below, and LatestLogLine must
  // still find the line just written.
  LastLine_ = NextLine_;
  if (++NextLine_ == kLineCount) {
    NextLine_ = 0;
    Wrapped_ = true;
  }
  if (listener_) listener_(lines_[LastLine_]);
}

std::string EventLog::VisibleText(int visibleLines) const {
  int count = std::clamp(visibleLines, 0, kLineCount);
  int start = 0;
  if (Wrapped_) {
    start = NextLine_ - count;
    if (start < 0) start += kLineCount;
  } else if (count > NextLine_) {
    count = NextLine_;
  } else {
    start = NextLine_ - count;
  }
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += lines_[(start + i) % kLineCount];
    text += '\n';
  }
  return text;
}

}  // namespace yosmera

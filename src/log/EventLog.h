// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-memory event log: a ring of 200 time-stamped lines, lost when the program ends.
#include <array>
#include <functional>
#include <string>

#include "platform/Clock.h"

namespace yosmera {

class EventLog {
 public:
  static constexpr int kLineCount = 200;
  static constexpr std::size_t kLineCapacity = 128;  // UTF-16 units, terminator included
  static constexpr std::size_t kTextCapacity = 113;  // the part behind the 15-character stamp

  explicit EventLog(const Clock& clock) : clock_(clock) {}

  // Writes one line: the stamp "MM/DD hh:mm:ss " and the formatted text, cut to 112 characters.
  // The listener is told afterwards.
  void WriteLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // The line written last; empty before the first write.
  const std::string& LatestLogLine() const { return lines_[LastLine_]; }

  // The newest lines that fit into a view of `visibleLines` lines (at most 200), oldest first, each
  // followed by a line feed.
  std::string VisibleText(int visibleLines) const;

  // Called with each written line, right after it was written. The program reacts to it through a
  // queued call on its event loop, so the reaction comes after the writer has returned.
  void SetLineListener(std::function<void(const std::string& line)> listener) { listener_ = std::move(listener); }

  int NextLine() const { return NextLine_; }
  int LastLine() const { return LastLine_; }
  bool Wrapped() const { return Wrapped_; }

 private:
  const Clock& clock_;
  std::array<std::string, kLineCount> lines_{};
  int NextLine_ = 0;
  int LastLine_ = 0;
  bool Wrapped_ = false;
  std::function<void(const std::string&)> listener_;
};

}  // namespace yosmera

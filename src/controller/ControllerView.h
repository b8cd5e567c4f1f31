// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the controller shows through the user interface. The texts are built by the controller;
// the view only puts them where they belong.
#include <string>

namespace yosmera {

// A mail that failed, for the user to notice beyond the log.
struct MailFailure {
  std::string key;        // the same mail failing again has the same key: its notice is replaced
  std::string failure;    // the log line that says which mail failed
  std::string about;      // the appointment as "MM/DD hh:mm subject", or the summary's period
  std::string reason;     // why, in one line
  std::string outlook;    // what happens next: the retry's time, or that the mail was given up
  bool retrying = false;  // a retry is on the list; else the mail is given up

  bool operator==(const MailFailure&) const = default;
};

class ControllerView {
 public:
  virtual ~ControllerView() = default;
  virtual void SetRunState(const std::string& label, const std::string& buttonCaption) = 0;
  virtual void SetMailState(const std::string& label) = 0;
  virtual void SetDataState(const std::string& label) = 0;
  // The splash ends: the main window hides and shows its panel buttons when it next opens.
  virtual void EndSplash() = 0;
  virtual void AddTrayIcon() = 0;
  virtual void RemoveTrayIcon() = 0;
  // The quick display's indicator of whether notification runs.
  virtual void SetRunIndicator(bool running) = 0;
  // Redraws whatever shows the table and is open now (data display, selected-schedule send,
  // quick display).
  virtual void RefreshOpenViews() = 0;
  // A new log line, month and day left out; shown by the quick display while it is visible.
  virtual void ShowLatestLogLine(const std::string& line) = 0;
  // A mail failed. Told beyond the log, so it is noticed.
  virtual void ReportMailFailure(const MailFailure& failure) = 0;
};

}  // namespace yosmera

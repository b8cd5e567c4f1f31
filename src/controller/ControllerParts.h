// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller's parts wired to each other, to the state and to the services. This is the one
// place where that wiring is done: the controller owns one, and the tests that drive a single part
// as the run loop would reach it through the controller.
#include <string>

#include "calendar/ScheduleSources.h"
#include "controller/ControllerState.h"
#include "controller/ControllerView.h"
#include "controller/DailyProcessor.h"
#include "controller/FileCommands.h"
#include "controller/ReminderSender.h"
#include "controller/RunLoop.h"
#include "controller/ScheduleLoader.h"
#include "controller/StatusDisplay.h"
#include "controller/SummarySender.h"
#include "controller/TestMailSender.h"
#include "mail/MailChannel.h"
#include "platform/Clock.h"
#include "platform/PasswordVault.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/TimerHost.h"
#include "settings/PasswordKeeper.h"

namespace yosmera {

// The services the controller is built with; all outlive it.
struct ControllerServices {
  const Clock& clock;
  SettingsStore& store;
  TimerHost& timers;
  Prompter& prompter;
  ControllerView& view;
  ProcessLauncher& launcher;
  std::string mailHostPath;        // the script host that delivers the mails
  PasswordVault* vault = nullptr;  // the desktop's keyring for the passwords; none: the store
  bool startAtOnce = false;        // start notification when the splash ends, whatever the start option
  CalendarSupport calendars{};     // the calendar module, and certificates to trust for calendar servers
};

struct ControllerParts {
  ControllerParts(const ControllerServices& services, ControllerState& state);

  MailChannel reminderChannel;
  MailChannel weeklyChannel;
  MailChannel dailyChannel;
  MailChannel requestChannel;
  MailChannel testMailChannel;
  StatusDisplay status;
  ScheduleLoader loader;
  ReminderSender reminders;
  SummarySender summaries;
  DailyProcessor daily;
  FileCommands files;
  TestMailSender testMail;
  RunLoop runLoop;
  PasswordKeeper smtpPassword;
  PasswordKeeper calendarPassword;
};

}  // namespace yosmera

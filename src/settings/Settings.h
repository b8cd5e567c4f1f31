// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three settings records, their store layout and defaults, and the signature file.
#include <cstdint>
#include <string>

#include "common/StoredNames.h"
#include "platform/SettingsStore.h"
#include "settings/PasswordScrambler.h"

namespace yosmera {

inline constexpr const char* kDefaultSignature = "/* Yosmera V2 transmitted this Schedule mail */";

// The initialisers are the defaults of values the store does not hold.
struct BaseSettings {
  // A schedule file (CSV), a calendar file (.ics), or the http:// or https:// address of a calendar
  // feed or CalDAV collection. Empty in the store: kDefaultScheduleFileName in the current folder.
  std::string ScheduleFile;
  std::int32_t DropPastAppointments = 1;
  std::int32_t DailyReread = 0;
  std::string WorkFolder;  // empty in the store: the current folder
  std::int32_t AutoStart = 2;
  std::int32_t DeleteMailScripts = 1;
  std::int32_t QuickDisplayRange = 0;
  std::int32_t LookAheadDays = 62;  // a calendar is read from this week's Sunday to this many days after today
  std::string CalendarUser;         // empty: a calendar server is asked without a login
  std::string CalendarPass;         // in clear in memory only; in the keyring, or stored scrambled
};

// What the program does when its splash ends, after AutoStart.
enum class StartOption {
  Ask = 0,        // asks whether to start notification
  AfterWait = 1,  // starts notification after a minute's wait
  Manual = 2,     // waits for the user's start command
};
// Any stored value but 0 and 1 waits for the user.
StartOption StartOptionOf(std::int32_t autoStart);

struct MailSettings {
  std::string SenderName;
  std::string FromAddress;
  std::int32_t UseSmtpServer = 1;
  std::int32_t SmtpLogin = 0;
  std::string SmtpServer;
  std::int32_t SmtpServerPort = 25;
  std::string SmtpUser;
  std::string SmtpPass;                       // in clear in memory only; stored scrambled
  std::string Signature = kDefaultSignature;  // lines separated by LF; kept in the signature file
  // The key of the password scrambling. It used to be built in; it is a setting now, whose
  // default is that key, so stored passwords keep reading back.
  std::string PasswordKey = kDefaultPasswordKey;
};

struct NoticeSettings {
  std::string ToAddress;
  std::string CcAddress;
  std::string BccAddress;
  std::int32_t SubjectWithStart = 1;
  std::int32_t BodyWithStart = 0;
  std::int32_t DailyTime = 540;
  std::int32_t SendJustTime = 0;
  std::int32_t SendSchDay = 0;
  std::int32_t SendDayBefore = 0;
  std::int32_t SendSetDay = 0;
  std::int32_t SendSetTime = 0;
  std::int32_t SendSetDayCount = 1;
  std::int32_t SendSetTimeCount = 120;
  std::int32_t SendWeeklySummary = 0;
  std::int32_t WeeklySummaryDay = 5;
  std::string WeeklySummaryTo;
  std::string SubjectPrefix = "[予定]";
  std::int32_t SendDailySummary = 0;
  std::string DailySummaryTo;
};

struct Settings {
  BaseSettings base;
  MailSettings mail;
  NoticeSettings notice;
};

// The sections SaveSettings writes: "BaseSet" with `base`; "MailComSet", the password and the
// signature file with `mail`; "NoticeMathod" with either.
struct SettingsSections {
  bool base = false;
  bool mail = false;
};

// Fills all three records from the store and the signature file. `currentFolder` is the process's
// current folder, the default of the work folder and of the schedule file's folder. Never fails:
// whatever cannot be read takes its default.
void LoadSettings(SettingsStore& store, const std::string& currentFolder, Settings& settings);

// Where SaveSettings puts a password: scrambled into the store, or elsewhere (the desktop's
// keyring), in which case the store keeps none.
enum class PasswordPlace { Store, Elsewhere };
struct PasswordPlaces {
  PasswordPlace smtp = PasswordPlace::Store;      // with the mail section
  PasswordPlace calendar = PasswordPlace::Store;  // with the base section
};

// The passwords of the settings: the SMTP server's (mail section), the calendar server's (base section).
enum class SettingsPassword { Smtp, Calendar };

// The password in clear, as the settings hold it in memory.
const std::string& PasswordOf(const Settings& settings, SettingsPassword which);

// Writes the password into the store, scrambled, or removes it from there.
bool SavePassword(SettingsStore& store, const Settings& settings, SettingsPassword which, PasswordPlace place);

// Writes the chosen sections. The signature file goes into the work folder of `settings.base` with
// the mail section. False when the store or the signature file did not take every value.
bool SaveSettings(SettingsStore& store, SettingsSections sections, const Settings& settings,
                  PasswordPlaces passwordPlaces = {});

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that live outside the program: in the settings file, in the work folder, in the user's
// runtime and autostart folders, in the keyring. Files of earlier versions, other copies of the
// program and the user's own scripts carry them, so they keep their spelling, old misspellings
// included, and must never change. Every such name is defined here and nowhere else; the code
// around them uses names that say what they are.

namespace yosmera {

// The settings file: ~/.config/<organisation>/<program>.ini, in sections of these names.
inline constexpr const char* kSettingsOrganisation = "Orvanix";
inline constexpr const char* kProgramName = "yosmera";
inline constexpr const char* kBaseSection = "BaseSet";
inline constexpr const char* kMailSection = "MailComSet";
inline constexpr const char* kNoticeSection = "NoticeMathod";
inline constexpr const char* kScheduleControlSection = "ScheduleControl";
inline constexpr const char* kWindowPlacesSection = "WindowPlaces";

// The keys of the settings file's values, by section.
namespace ini {
// "BaseSet"
inline constexpr const char* kScheduleFile = "ScheduleFile";
inline constexpr const char* kPastDataCancel = "PastDataCancel";
inline constexpr const char* kDataAutoRead = "DataAutoRead";
inline constexpr const char* kTempDir = "TempDir";
inline constexpr const char* kAutoStart = "AutoStart";
inline constexpr const char* kTempFileDelete = "TempFileDelete";
inline constexpr const char* kQuickDispSchedule = "QuickDispSchedule";
inline constexpr const char* kLookAheadDays = "LookAheadDays";  // how far ahead a calendar is read
inline constexpr const char* kCalendarUser = "CalendarUser";    // of a calendar on a server
inline constexpr const char* kCalendarPass = "CalendarPass";    // scrambled; only where no keyring answers
// "MailComSet"
inline constexpr const char* kName = "Name";
inline constexpr const char* kFromAddress = "FromAddress";
inline constexpr const char* kUseSmtpServer = "UseSmtpServer";
inline constexpr const char* kAttestation = "Attestation";
inline constexpr const char* kSmtpServer = "SmtpServer";
inline constexpr const char* kSmtpServerPort = "SmtpServerPort";
inline constexpr const char* kSmtpUser = "SmtpUser";
inline constexpr const char* kSmtpPass = "SmtpPass";  // scrambled; only where no keyring answers
inline constexpr const char* kPasswordKey = "PasswordKey";
// "NoticeMathod"
inline constexpr const char* kToAddress = "ToAddress";
inline constexpr const char* kCcAddress = "CcAddress";
inline constexpr const char* kBccAddress = "BccAddress";
inline constexpr const char* kSubAddSchedule = "SubAddSchedule";
inline constexpr const char* kBodyAddSchedule = "BodyAddSchedule";
inline constexpr const char* kDayScheduleTime = "DayScheduleTime";
inline constexpr const char* kSendJustTime = "SendJustTime";
inline constexpr const char* kSendSchDay = "SendSchDay";
inline constexpr const char* kSendDayBefore = "SendDayBefore";
inline constexpr const char* kSendSetDay = "SendSetDay";
inline constexpr const char* kSendSetTime = "SendSetTime";
inline constexpr const char* kSendSetDayCount = "SendSetDayCount";
inline constexpr const char* kSendSetTimeCount = "SendSetTimeCount";
inline constexpr const char* kSendNextWeekSchedule = "SendNextWeekSchedule";
inline constexpr const char* kWeekScheduleSendDay = "WeekScheduleSendDay";
inline constexpr const char* kAddMailToAddress = "AddMailToAddress";
inline constexpr const char* kSubjectHed = "SubjectHed";
inline constexpr const char* kSendNowDaySchedule = "SendNowDaySchedule";
inline constexpr const char* kDaySendMailToAddress = "DaySendMailToAddress";
// "ScheduleControl"
inline constexpr const char* kBatchDateTime = "BatchDateTime";        // the last daily run
inline constexpr const char* kWeekScheduleSend = "WeekScheduleSend";  // the last weekly summary
inline constexpr const char* kScheduleDataSave = "ScheduleDataSave";  // a schedule file was written
inline constexpr const char* kSendStateUnsaved = "SendStateUnsaved";  // 1: the last save of the pair failed
// "WindowPlaces": each window's last place, "x,y,width,height"
inline constexpr const char* kPanelPlace = "Panel";
inline constexpr const char* kLogWindowPlace = "LogWindow";
inline constexpr const char* kReportWindowPlace = "ReportWindow";
inline constexpr const char* kQuickDisplayPlace = "QuickDisplay";
inline constexpr const char* kDataDisplayPlace = "DataDisplay";
}  // namespace ini

// The work folder's files.
inline constexpr const char* kSendStateFileName = "$$$_ScheduleSaveData.csv";  // the send-state copy
inline constexpr const char* kSendStateFlagSuffix = "usSndFlag";               // "<copy>.usSndFlag"
inline constexpr const char* kRetryListSuffix = "usRetry";                     // "<copy>.usRetry"
inline constexpr const char* kOutboxSuffix = "usOutbox";                       // "<copy>.usOutbox"
inline constexpr const char* kBackupFileName = "ScheduleBackupData.csv";
inline constexpr const char* kSignatureFileName = "$$$_ScheduleSignaure.txt";
inline constexpr const char* kWorkFolderProbeName = "Yosmera.$$$";  // made and removed to test a folder
// The default schedule file, in the program's data folder.
inline constexpr const char* kDefaultScheduleFileName = "Plovane.CSV";

// The mail channels; each names its work files "$$$_MailCtrl_<id>.vbs", ".bat" and ".log".
inline constexpr const char* kMailWorkFilePrefix = "$$$_MailCtrl_";
inline constexpr const char* kReminderChannel = "100a";
inline constexpr const char* kWeeklySummaryChannel = "100b";
inline constexpr const char* kDailySummaryChannel = "100c";
inline constexpr const char* kRequestedSummaryChannel = "100d";
inline constexpr const char* kTestMailChannel = "test";
// Stands in the mail script for the SMTP password, which reaches the host on its standard input.
inline constexpr const char* kSmtpPassPlaceholder = "$$$_SmtpPass";

// The user's runtime folder: the single-instance lock and the update socket beside it.
inline constexpr const char* kSingleInstanceLockName = "Yosmera_MultiRun_Gurde_Mutex";
inline constexpr const char* kUpdateSocketName = "Yosmera_Update";

// The keyring entries of the passwords, under the program's name.
inline constexpr const char* kSmtpPassVaultKey = "SmtpPass";
inline constexpr const char* kCalendarPassVaultKey = "CalendarPass";

// The desktop entry, also the name of the autostart entry.
inline constexpr const char* kDesktopEntryName = "io.github.yosmera.Yosmera.desktop";

}  // namespace yosmera

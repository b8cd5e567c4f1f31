// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <array>

#include "common/FolderPath.h"
#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "settings/PasswordScrambler.h"

namespace yosmera {
namespace {

// Ten reads of 255 units each cap the signature at 2550 units.
constexpr int kSignatureReads = 10;
constexpr std::size_t kSignatureReadUnits = 255;

// One stored value of a settings record: its name in the store and the member it fills. The
// member's initialiser is the default of a value the store does not hold.
template <class Record>
struct Field {
  const char* key;
  // Exactly one of number and text is set; LoadSection and SaveSection pick the member by
  // whichever is non-null.
  std::int32_t Record::*number = nullptr;
  std::string Record::*text = nullptr;
};

template <class Record>
constexpr Field<Record> Number(const char* key, std::int32_t Record::*member) {
  return {key, member, nullptr};
}

template <class Record>
constexpr Field<Record> Text(const char* key, std::string Record::*member) {
  return {key, nullptr, member};
}

using B = BaseSettings;
using M = MailSettings;
using N = NoticeSettings;

// Each entry ties a store key to a member, and the array order is the order in which the section
// is read and written.
constexpr std::array kBaseFields{
    Text(ini::kScheduleFile, &B::ScheduleFile),
    Number(ini::kPastDataCancel, &B::DropPastAppointments),
    Number(ini::kDataAutoRead, &B::DailyReread),
    Text(ini::kTempDir, &B::WorkFolder),
    Number(ini::kAutoStart, &B::AutoStart),
    Number(ini::kTempFileDelete, &B::DeleteMailScripts),
    Number(ini::kQuickDispSchedule, &B::QuickDisplayRange),
    Number(ini::kLookAheadDays, &B::LookAheadDays),
    Text(ini::kCalendarUser, &B::CalendarUser),
};

// The passwords are stored scrambled (the calendar's with the mail section's key) and the key is
// only read; they are handled beside the tables.
constexpr std::array kMailFields{
    Text(ini::kName, &M::SenderName),
    Text(ini::kFromAddress, &M::FromAddress),
    Number(ini::kUseSmtpServer, &M::UseSmtpServer),
    Number(ini::kAttestation, &M::SmtpLogin),
    Text(ini::kSmtpServer, &M::SmtpServer),
    Number(ini::kSmtpServerPort, &M::SmtpServerPort),
    Text(ini::kSmtpUser, &M::SmtpUser),
};

constexpr std::array kNoticeFields{
    Text(ini::kToAddress, &N::ToAddress),
    Text(ini::kCcAddress, &N::CcAddress),
    Text(ini::kBccAddress, &N::BccAddress),
    Number(ini::kSubAddSchedule, &N::SubjectWithStart),
    Number(ini::kBodyAddSchedule, &N::BodyWithStart),
    Number(ini::kDayScheduleTime, &N::DailyTime),
    Number(ini::kSendJustTime, &N::SendJustTime),
    Number(ini::kSendSchDay, &N::SendSchDay),
    Number(ini::kSendDayBefore, &N::SendDayBefore),
    Number(ini::kSendSetDay, &N::SendSetDay),
    Number(ini::kSendSetTime, &N::SendSetTime),
    Number(ini::kSendSetDayCount, &N::SendSetDayCount),
    Number(ini::kSendSetTimeCount, &N::SendSetTimeCount),
    Number(ini::kSendNextWeekSchedule, &N::SendWeeklySummary),
    Number(ini::kWeekScheduleSendDay, &N::WeeklySummaryDay),
    Text(ini::kAddMailToAddress, &N::WeeklySummaryTo),
    Text(ini::kSubjectHed, &N::SubjectPrefix),
    Number(ini::kSendNowDaySchedule, &N::SendDailySummary),
    Text(ini::kDaySendMailToAddress, &N::DailySummaryTo),
};

// Starts from the defaults and reads every field of the section over them.
template <class Record, std::size_t Count>
Record LoadSection(SettingsStore& store, const char* section, const std::array<Field<Record>, Count>& fields) {
  Record record;
  for (const Field<Record>& field : fields) {
    if (field.number) {
      // The member's current value, its default, is what the store returns when it holds no value
      // under the key.
      record.*field.number = store.ReadInt(section, field.key, record.*field.number);
    } else {
      record.*field.text = store.ReadText(section, field.key, record.*field.text);
    }
  }
  return record;
}

// Writes every field, also after a failed one; true when the store took them all.
template <class Record, std::size_t Count>
bool SaveSection(SettingsStore& store, const char* section, const std::array<Field<Record>, Count>& fields,
                 const Record& record) {
  bool saved = true;
  for (const Field<Record>& field : fields) {
    const bool written = field.number ? store.WriteInt(section, field.key, record.*field.number)
                                      : store.WriteText(section, field.key, record.*field.text);
    // written is computed before this line, so a failed field never stops the later ones from
    // being written.
    saved = written && saved;
  }
  return saved;
}

// The signature file holds at most ten reads of 255 characters; a longer line takes several reads.
std::string ReadSignature(const std::string& workFolder) {
  TextFileReader reader;
  // A missing or unopenable file gives the default signature, while an existing empty file gives
  // an empty one.
  if (!reader.Open(PathInFolder(workFolder, kSignatureFileName))) return kDefaultSignature;
  std::string signature;
  std::string piece;
  for (int read = 0; read < kSignatureReads; ++read) {
    const ReadResult result = reader.ReadPiece(kSignatureReadUnits, piece);
    // Pieces are joined as read, with nothing added between them.
    if (result == ReadResult::EndOfFile) break;
    signature += piece;
  }
  return signature;
}

}  // namespace

StartOption StartOptionOf(std::int32_t autoStart) {
  switch (autoStart) {
    case 0: return StartOption::Ask;
    case 1: return StartOption::AfterWait;
    default: return StartOption::Manual;
  }
}

// Each section starts from its struct defaults, so values not in the store keep those, and nothing
// from the earlier contents of settings survives.
void LoadSettings(SettingsStore& store, const std::string& currentFolder, Settings& settings) {
  BaseSettings& base = settings.base;
  base = LoadSection(store, kBaseSection, kBaseFields);
  // The current folder is cut to kPathCapacity before it is used as the work folder.
  if (base.WorkFolder.empty()) base.WorkFolder = CutToCapacity(currentFolder, kPathCapacity);
  // The default schedule file sits in the current folder, not in the work folder chosen above.
  if (base.ScheduleFile.empty()) base.ScheduleFile = PathInFolder(currentFolder, kDefaultScheduleFileName);

  MailSettings& mail = settings.mail;
  mail = LoadSection(store, kMailSection, kMailFields);
  // The key is read before either password because unscrambling needs it; SaveSettings never
  // writes it back.
  mail.PasswordKey = store.ReadText(kMailSection, ini::kPasswordKey, mail.PasswordKey);
  // A missing value unscrambles from an empty string, which gives an empty password, since every
  // position past the stored digits counts as zero.
  mail.SmtpPass = UnscramblePassword(store.ReadText(kMailSection, ini::kSmtpPass, ""), mail.PasswordKey);
  // Read after the base section so the signature comes from the work folder just settled.
  mail.Signature = ReadSignature(base.WorkFolder);
  // The calendar password is scrambled with the mail section's key, so changing that key affects
  // both passwords.
  base.CalendarPass = UnscramblePassword(store.ReadText(kBaseSection, ini::kCalendarPass, ""), mail.PasswordKey);

  settings.notice = LoadSection(store, kNoticeSection, kNoticeFields);
}

const std::string& PasswordOf(const Settings& settings, SettingsPassword which) {
  // Any value other than Smtp selects the calendar password.
  return which == SettingsPassword::Smtp ? settings.mail.SmtpPass : settings.base.CalendarPass;
}

bool SavePassword(SettingsStore& store, const Settings& settings, SettingsPassword which, PasswordPlace place) {
  const bool smtp = which == SettingsPassword::Smtp;
  const char* section = smtp ? kMailSection : kBaseSection;
  const char* key = smtp ? ini::kSmtpPass : ini::kCalendarPass;
  // With Elsewhere the store's value is removed rather than emptied, so a later load finds none
  // and unscrambles an empty string.
  return place == PasswordPlace::Store
             ? store.WriteText(section, key, ScramblePassword(PasswordOf(settings, which), settings.mail.PasswordKey))
             : store.RemoveValue(section, key);
}

bool SaveSettings(SettingsStore& store, SettingsSections sections, const Settings& settings,
                  PasswordPlaces passwordPlaces) {
  bool saved = true;
  const MailSettings& mail = settings.mail;
  if (sections.base) {
    // Each save is called before the && saved, so a failure in one part never skips the parts
    // after it.
    saved = SaveSection(store, kBaseSection, kBaseFields, settings.base) && saved;
    saved = SavePassword(store, settings, SettingsPassword::Calendar, passwordPlaces.calendar) && saved;
  }
  if (sections.mail) {
    saved = SaveSection(store, kMailSection, kMailFields, mail) && saved;
    saved = SavePassword(store, settings, SettingsPassword::Smtp, passwordPlaces.smtp) && saved;
    // The signature file goes to the work folder of the settings being saved, which may differ
    // from the folder it was read from.
    saved = WriteTextFile(PathInFolder(settings.base.WorkFolder, kSignatureFileName), mail.Signature).Ok() && saved;
  }
  // The notice section has no flag of its own, so saving either section rewrites it too.
  if (sections.base || sections.mail) {
    saved = SaveSection(store, kNoticeSection, kNoticeFields, settings.notice) && saved;
  }
  return saved;
}

}  // namespace yosmera

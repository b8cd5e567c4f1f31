// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <array>

#include "common/FolderPath.h"
#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "settings/PasswordScrambler.h"

namespace yosmera {
namespace {

constexpr int kSignatureReads = 10;
constexpr std::size_t kSignatureReadUnits = 255;

// One stored value of a settings record: its name in the store and the member it fills. The
// member's initialiser is the default of a value the store does not hold.
template <class Record>
struct Field {
  const char* key;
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

constexpr std::array kBaseFields{
    Text("ScheduleFile", &B::ScheduleFile),
    Number("PastDataCancel", &B::PastDataCancel),
    Number("DataAutoRead", &B::DataAutoRead),
    Text("TempDir", &B::TempDir),
    Number("AutoStart", &B::AutoStart),
    Number("TempFileDelete", &B::TempFileDelete),
    Number("QuickDispSchedule", &B::QuickDispSchedule),
};

// The password is stored scrambled and the key is only read; both are handled beside the table.
constexpr std::array kMailFields{
    Text("Name", &M::Name),
    Text("FromAddress", &M::FromAddress),
    Number("UseSmtpServer", &M::UseSmtpServer),
    Number("Attestation", &M::Attestation),
    Text("SmtpServer", &M::SmtpServer),
    Number("SmtpServerPort", &M::SmtpServerPort),
    Text("SmtpUser", &M::SmtpUser),
};

constexpr std::array kNoticeFields{
    Text("ToAddress", &N::ToAddress),
    Text("CcAddress", &N::CcAddress),
    Text("BccAddress", &N::BccAddress),
    Number("SubAddSchedule", &N::SubAddSchedule),
    Number("BodyAddSchedule", &N::BodyAddSchedule),
    Number("DayScheduleTime", &N::DayScheduleTime),
    Number("SendJustTime", &N::SendJustTime),
    Number("SendSchDay", &N::SendSchDay),
    Number("SendDayBefore", &N::SendDayBefore),
    Number("SendSetDay", &N::SendSetDay),
    Number("SendSetTime", &N::SendSetTime),
    Number("SendSetDayCount", &N::SendSetDayCount),
    Number("SendSetTimeCount", &N::SendSetTimeCount),
    Number("SendNextWeekSchedule", &N::SendNextWeekSchedule),
    Number("WeekScheduleSendDay", &N::WeekScheduleSendDay),
    Text("AddMailToAddress", &N::AddMailToAddress),
    Text("SubjectHed", &N::SubjectHed),
    Number("SendNowDaySchedule", &N::SendNowDaySchedule),
    Text("DaySendMailToAddress", &N::DaySendMailToAddress),
};

// Starts from the defaults and reads every field of the section over them.
template <class Record, std::size_t Count>
Record LoadSection(SettingsStore& store, const char* section, const std::array<Field<Record>, Count>& fields) {
  Record record;
  for (const Field<Record>& field : fields) {
    if (field.number) {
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
    saved = written && saved;
  }
  return saved;
}

// The signature file holds at most ten reads of 255 characters; a longer line takes several reads.
std::string ReadSignature(const std::string& workFolder) {
  TextFileReader reader;
  if (!reader.Open(PathInFolder(workFolder, kSignatureFileName))) return kDefaultSignature;
  std::string signature;
  std::string piece;
  for (int read = 0; read < kSignatureReads; ++read) {
    const ReadResult result = reader.ReadPiece(kSignatureReadUnits, piece);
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

void LoadSettings(SettingsStore& store, const std::string& currentFolder, Settings& settings) {
  BaseSettings& base = settings.base;
  base = LoadSection(store, kBaseSection, kBaseFields);
  if (base.TempDir.empty()) base.TempDir = CutToCapacity(currentFolder, kPathCapacity);
  if (base.ScheduleFile.empty()) base.ScheduleFile = PathInFolder(currentFolder, kDefaultScheduleFileName);

  MailSettings& mail = settings.mail;
  mail = LoadSection(store, kMailSection, kMailFields);
  mail.PasswordKey = store.ReadText(kMailSection, "PasswordKey", mail.PasswordKey);
  mail.SmtpPass = UnscramblePassword(store.ReadText(kMailSection, "SmtpPass", ""), mail.PasswordKey);
  mail.Signature = ReadSignature(base.TempDir);

  settings.notice = LoadSection(store, kNoticeSection, kNoticeFields);
}

bool SaveSettings(SettingsStore& store, SettingsSections sections, const Settings& settings,
                  PasswordPlace passwordPlace) {
  bool saved = true;
  if (sections.base) saved = SaveSection(store, kBaseSection, kBaseFields, settings.base) && saved;
  if (sections.mail) {
    const MailSettings& mail = settings.mail;
    saved = SaveSection(store, kMailSection, kMailFields, mail) && saved;
    const bool passwordSaved =
        passwordPlace == PasswordPlace::Store
            ? store.WriteText(kMailSection, "SmtpPass", ScramblePassword(mail.SmtpPass, mail.PasswordKey))
            : store.RemoveValue(kMailSection, "SmtpPass");
    saved = passwordSaved && saved;
    saved = WriteTextFile(PathInFolder(settings.base.TempDir, kSignatureFileName), mail.Signature).Ok() && saved;
  }
  if (sections.base || sections.mail) {
    saved = SaveSection(store, kNoticeSection, kNoticeFields, settings.notice) && saved;
  }
  return saved;
}

}  // namespace yosmera

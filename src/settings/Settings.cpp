#include "settings/Settings.h"

#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "settings/PasswordScrambler.h"

namespace yosmera {
namespace {

constexpr int kSignatureReads = 10;
constexpr std::size_t kSignatureReadUnits = 255;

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

void LoadBase(SettingsStore& store, const std::string& currentFolder, BaseSettings& base) {
  const std::string s = kBaseSection;
  base.ScheduleFile = store.ReadText(s, "ScheduleFile", PathInFolder(currentFolder, kDefaultScheduleFileName));
  base.PastDataCancel = store.ReadInt(s, "PastDataCancel", 1);
  base.DataAutoRead = store.ReadInt(s, "DataAutoRead", 0);
  base.TempDir = store.ReadText(s, "TempDir", currentFolder);
  base.AutoStart = store.ReadInt(s, "AutoStart", 2);
  base.TempFileDelete = store.ReadInt(s, "TempFileDelete", 1);
  base.QuickDispSchedule = store.ReadInt(s, "QuickDispSchedule", 0);
  if (base.TempDir.empty()) base.TempDir = CutToCapacity(currentFolder, kPathCapacity);
  if (base.ScheduleFile.empty()) base.ScheduleFile = PathInFolder(currentFolder, kDefaultScheduleFileName);
}

void LoadMail(SettingsStore& store, MailSettings& mail) {
  const std::string s = kMailSection;
  mail.Name = store.ReadText(s, "Name", "");
  mail.FromAddress = store.ReadText(s, "FromAddress", "");
  mail.UseSmtpServer = store.ReadInt(s, "UseSmtpServer", 1);
  mail.Attestation = store.ReadInt(s, "Attestation", 0);
  mail.SmtpServer = store.ReadText(s, "SmtpServer", "");
  mail.SmtpServerPort = store.ReadInt(s, "SmtpServerPort", 25);
  mail.SmtpUser = store.ReadText(s, "SmtpUser", "");
  mail.PasswordKey = store.ReadText(s, "PasswordKey", kDefaultPasswordKey);
  mail.SmtpPass = UnscramblePassword(store.ReadText(s, "SmtpPass", ""), mail.PasswordKey);
}

void LoadNotice(SettingsStore& store, NoticeSettings& n) {
  const std::string s = kNoticeSection;
  n.ToAddress = store.ReadText(s, "ToAddress", "");
  n.CcAddress = store.ReadText(s, "CcAddress", "");
  n.BccAddress = store.ReadText(s, "BccAddress", "");
  n.SubAddSchedule = store.ReadInt(s, "SubAddSchedule", 1);
  n.BodyAddSchedule = store.ReadInt(s, "BodyAddSchedule", 0);
  n.DayScheduleTime = store.ReadInt(s, "DayScheduleTime", 540);
  n.SendJustTime = store.ReadInt(s, "SendJustTime", 0);
  n.SendSchDay = store.ReadInt(s, "SendSchDay", 0);
  n.SendDayBefore = store.ReadInt(s, "SendDayBefore", 0);
  n.SendSetDay = store.ReadInt(s, "SendSetDay", 0);
  n.SendSetTime = store.ReadInt(s, "SendSetTime", 0);
  n.SendSetDayCount = store.ReadInt(s, "SendSetDayCount", 1);
  n.SendSetTimeCount = store.ReadInt(s, "SendSetTimeCount", 120);
  n.SendNextWeekSchedule = store.ReadInt(s, "SendNextWeekSchedule", 0);
  n.WeekScheduleSendDay = store.ReadInt(s, "WeekScheduleSendDay", 5);
  n.AddMailToAddress = store.ReadText(s, "AddMailToAddress", "");
  n.SubjectHed = store.ReadText(s, "SubjectHed", "[予定]");
  n.SendNowDaySchedule = store.ReadInt(s, "SendNowDaySchedule", 0);
  n.DaySendMailToAddress = store.ReadText(s, "DaySendMailToAddress", "");
}

void SaveBase(SettingsStore& store, const BaseSettings& base) {
  const std::string s = kBaseSection;
  store.WriteText(s, "ScheduleFile", base.ScheduleFile);
  store.WriteInt(s, "PastDataCancel", base.PastDataCancel);
  store.WriteInt(s, "DataAutoRead", base.DataAutoRead);
  store.WriteText(s, "TempDir", base.TempDir);
  store.WriteInt(s, "AutoStart", base.AutoStart);
  store.WriteInt(s, "TempFileDelete", base.TempFileDelete);
  store.WriteInt(s, "QuickDispSchedule", base.QuickDispSchedule);
}

void SaveMail(SettingsStore& store, const MailSettings& mail, const std::string& workFolder) {
  const std::string s = kMailSection;
  store.WriteText(s, "Name", mail.Name);
  store.WriteText(s, "FromAddress", mail.FromAddress);
  store.WriteInt(s, "UseSmtpServer", mail.UseSmtpServer);
  store.WriteInt(s, "Attestation", mail.Attestation);
  store.WriteText(s, "SmtpServer", mail.SmtpServer);
  store.WriteInt(s, "SmtpServerPort", mail.SmtpServerPort);
  store.WriteText(s, "SmtpUser", mail.SmtpUser);
  store.WriteText(s, "SmtpPass", ScramblePassword(mail.SmtpPass, mail.PasswordKey));
  WriteTextFile(PathInFolder(workFolder, kSignatureFileName), mail.Signature);
}

void SaveNotice(SettingsStore& store, NoticeSettings& n) {
  const std::string s = kNoticeSection;
  store.WriteText(s, "ToAddress", n.ToAddress);
  store.WriteText(s, "CcAddress", n.CcAddress);
  store.WriteText(s, "BccAddress", n.BccAddress);
  store.WriteInt(s, "SubAddSchedule", n.SubAddSchedule);
  store.WriteInt(s, "BodyAddSchedule", n.BodyAddSchedule);
  store.WriteInt(s, "DayScheduleTime", n.DayScheduleTime);
  store.WriteInt(s, "SendJustTime", n.SendJustTime);
  store.WriteInt(s, "SendSchDay", n.SendSchDay);
  store.WriteInt(s, "SendDayBefore", n.SendDayBefore);
  store.WriteInt(s, "SendSetDay", n.SendSetDay);
  store.WriteInt(s, "SendSetTime", n.SendSetTime);
  store.WriteInt(s, "SendSetDayCount", n.SendSetDayCount);
  store.WriteInt(s, "SendSetTimeCount", n.SendSetTimeCount);
  store.WriteInt(s, "SendNextWeekSchedule", n.SendNextWeekSchedule);
  store.WriteInt(s, "WeekScheduleSendDay", n.WeekScheduleSendDay);
  store.WriteText(s, "AddMailToAddress", n.AddMailToAddress);
  store.WriteText(s, "SubjectHed", n.SubjectHed);
  store.WriteInt(s, "SendNowDaySchedule", n.SendNowDaySchedule);
  store.WriteText(s, "DaySendMailToAddress", n.DaySendMailToAddress);
  n.NoticeMask = DeriveNoticeMask(n);
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return CutToCapacity(folder + "/" + name, kPathCapacity);
}

std::uint16_t DeriveNoticeMask(const NoticeSettings& n) {
  std::uint16_t mask = 0;
  if (n.SendJustTime == 1) mask |= kMaskJustTime;
  if (n.SendSchDay == 1) mask |= kMaskSchDay;
  if (n.SendDayBefore == 1) mask |= kMaskDayBefore;
  if (n.SendSetDay == 1) mask |= kMaskSetDay;
  if (n.SendSetTime == 1) mask |= kMaskSetTime;
  return mask;
}

void LoadSettings(SettingsStore& store, const std::string& currentFolder, Settings& settings) {
  LoadBase(store, currentFolder, settings.base);
  LoadMail(store, settings.mail);
  settings.mail.Signature = ReadSignature(settings.base.TempDir);
  LoadNotice(store, settings.notice);
  settings.notice.NoticeMask = DeriveNoticeMask(settings.notice);
}

void SaveSettings(SettingsStore& store, int sectionMask, Settings& settings) {
  if (sectionMask & kSaveBase) SaveBase(store, settings.base);
  if (sectionMask & kSaveMail) SaveMail(store, settings.mail, settings.base.TempDir);
  if (sectionMask & (kSaveBase | kSaveMail)) SaveNotice(store, settings.notice);
}

}  // namespace yosmera

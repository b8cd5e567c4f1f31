// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/TestMail.h"

#include <cstdio>
#include <cstring>

#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "log/EventLog.h"

namespace yosmera {
namespace {

constexpr std::size_t kFieldCapacity = 1024;   // names, addresses and the server
constexpr std::size_t kAccountCapacity = 256;  // account name and password
constexpr std::size_t kSignatureCapacity = 3080;
constexpr std::size_t kHostLineUnits = 255;

// The script host of a direct run writes to no result log of its own; its output is kept in the
// channel's result log file so that its line can be shown.
class OutputCapture final : public ProcessLauncher {
 public:
  explicit OutputCapture(ProcessLauncher& launcher) : launcher_(launcher) {}
  void SetOutputFile(std::string path) { outputFile_ = std::move(path); }

  ProcessHandle Start(const ProcessRequest& request) override {
    ProcessRequest captured = request;
    if (captured.outputFile.empty()) captured.outputFile = outputFile_;
    return launcher_.Start(captured);
  }
  std::optional<int> ExitCode(ProcessHandle process) override { return launcher_.ExitCode(process); }
  std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) override {
    return launcher_.WaitForExit(process, timeoutMs);
  }
  void Stop(ProcessHandle process) override { launcher_.Stop(process); }
  void Release(ProcessHandle process) override { launcher_.Release(process); }

 private:
  ProcessLauncher& launcher_;
  std::string outputFile_;
};

// The first line the script host wrote, without its line end; empty when it wrote nothing.
std::string FirstLine(const std::string& path) {
  TextFileReader reader;
  std::string line;
  if (!reader.Open(path) || reader.ReadPiece(kHostLineUnits, line) != ReadResult::Piece) return {};
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

void FillTestMail(const MailSettingsForm& form, const Settings& saved, CMailCtrl& channel) {
  channel.Subject = kTestMailSubject;
  channel.Body = kTestMailBody;
  channel.FromName = CutToCapacity(form.name, kFieldCapacity);
  channel.FromAddress = CutToCapacity(form.fromAddress, kFieldCapacity);
  channel.ToAddress = channel.FromAddress;
  channel.UseSmtpServer = FlagValue(form.useSmtpServer);
  channel.Attestation = FlagValue(form.attestation);
  channel.SmtpServer = CutToCapacity(form.smtpServer, kFieldCapacity);
  channel.SmtpUser = CutToCapacity(form.smtpUser, kAccountCapacity);
  channel.SmtpPass = CutToCapacity(form.smtpPass, kAccountCapacity);
  channel.SmtpServerPort = LeadingNumber(form.port);
  channel.Signature = CutToCapacity(saved.mail.Signature, kSignatureCapacity);
  channel.WorkDir = saved.base.TempDir;
  channel.DeleteTempFiles = saved.base.TempFileDelete;
}

std::optional<int> SendTestMail(const MailSettingsForm& form, const Settings& saved, const TestMailServices& services,
                                const TestMailView& view) {
  if (!view.prompter.AskOkCancel(kTestMailQuestion)) return std::nullopt;
  view.writeLog(kTestMailStarted);
  OutputCapture capture(services.launcher);
  CMailCtrl channel(capture, services.clock, services.scriptHostPath);
  FillTestMail(form, saved, channel);
  const std::string outputFile = PathInFolder(channel.WorkDir, "$$$_MailCtrl_" + channel.ChannelId + ".log");
  capture.SetOutputFile(outputFile);

  view.showSending(true);
  const int result = channel.Send(SendMode::Direct, 0);
  view.showSending(false);
  if (result == -1) {
    view.writeLog(FormatText(EventLog::kTextCapacity, "作業用のデータが作成出来ません。%s", channel.WorkDir.c_str()));
    return result;
  }
  view.writeLog(FormatText(EventLog::kTextCapacity, "テストメール送信結果：0x%08x %s", static_cast<unsigned>(result),
                           std::strerror(result)));
  const std::string hostLine = FirstLine(outputFile);
  std::remove(outputFile.c_str());
  if (!hostLine.empty()) view.writeLog(hostLine);
  if (result == 0) view.prompter.ShowMessage(kTestMailFinished);
  return result;
}

}  // namespace yosmera

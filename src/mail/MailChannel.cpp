// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailChannel.h"

#include "common/FormatText.h"
#include "common/TextFile.h"
#include "mail/HostExitCode.h"
#include "mail/MailScript.h"

namespace yosmera {
namespace {

constexpr std::size_t kReasonCapacity = 256;
constexpr std::size_t kResultLineUnits = 255;
constexpr int kSecondsPerDay = 86400;

int SecondOfDay(const LocalTime& time) { return time.hour * 3600 + time.minute * 60 + time.second; }

// The reason names the file: a work file that cannot be written, or the host that cannot be run.
MailResult NotStarted(const std::string& file, const std::string& why) {
  return {MailOutcome::CouldNotStart, FormatText(kReasonCapacity, "%s: %s", file.c_str(), why.c_str()), {}};
}

}  // namespace

MailChannel::MailChannel(ProcessLauncher& launcher, const Clock& clock, std::string hostPath, std::string id)
    : launcher_(launcher), clock_(clock), hostPath_(std::move(hostPath)), id_(std::move(id)) {}

MailChannel::~MailChannel() { ReleaseProcess(); }

void MailChannel::ReleaseProcess() {
  if (process_ != 0) launcher_.Release(process_);
  process_ = 0;
}

MailResult MailChannel::Send(const MailMessage& message, const MailWorkFolder& work, SendMode mode,
                             int timeoutSeconds) {
  ReleaseProcess();
  startSecond_ = SecondOfDay(clock_.Now());
  timeoutSeconds_ = timeoutSeconds;
  const MailWorkFiles files(work.path, id_);
  resultLog_ = files.resultLog;

  if (const WriteOutcome written = WriteTextFile(files.script, BuildMailScript(message), FileAccess::OwnerOnly);
      !written.Ok()) {
    return NotStarted(files.script, written.Reason());
  }
  if (mode == SendMode::Batch) {
    const std::string batch = BuildBatchText(files.script, work.path, id_, work.deleteScript);
    if (const WriteOutcome written = WriteTextFile(files.batch, batch, FileAccess::OwnerOnly); !written.Ok()) {
      return NotStarted(files.batch, written.Reason());
    }
  }
  ProcessRequest request;
  request.program = hostPath_;
  request.arguments = {files.script};
  if (message.server.useSmtpServer && message.server.login) request.input = message.server.password;
  request.outputFile = files.resultLog;
  if (work.deleteScript) request.removeAfterExit = files.script;
  process_ = launcher_.Start(request);
  if (process_ == 0) return NotStarted(hostPath_, "起動できません");
  return {};
}

std::optional<MailResult> MailChannel::Poll() {
  if (process_ == 0) return std::nullopt;
  const std::optional<int> exitCode = launcher_.ExitCode(process_);
  if (exitCode) {
    ReleaseProcess();
    return Ended(*exitCode);
  }
  if (timeoutSeconds_ == 0) return MailResult{};
  int elapsed = SecondOfDay(clock_.Now()) - startSecond_;
  if (elapsed < 0) elapsed += kSecondsPerDay;
  if (elapsed < timeoutSeconds_) return MailResult{};
  // Given up on, the host is ended too: left running it could still hold large attachments and
  // deliver a mail that has already been reported as failed.
  Stop();
  return MailResult{MailOutcome::TimedOut,
                    FormatText(kReasonCapacity, "メール送信プログラムが%d秒以内に終わらないため終了させました。",
                               timeoutSeconds_),
                    {}};
}

void MailChannel::Stop() {
  if (process_ != 0) launcher_.Stop(process_);
  ReleaseProcess();
}

MailResult MailChannel::Ended(int exitCode) const {
  const MailOutcome failed = ServerDidNotAccept(exitCode) ? MailOutcome::NotTaken : MailOutcome::Failed;
  TextFileReader log;
  std::string line;
  const ReadResult read = log.Open(resultLog_) ? log.ReadPiece(kResultLineUnits, line) : ReadResult::EndOfFile;
  if (read == ReadResult::EndOfFile && exitCode == 0) return {MailOutcome::Sent, {}, exitCode};
  // The reason goes into a log line of its own: its line break stays behind.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (read == ReadResult::InvalidText) {
    line = "メール送信プログラムの出力を読めません。";
  } else if (line.empty()) {
    // The host prints a line whenever it fails; one that ended otherwise without a word (killed by
    // a signal, say) did not send the mail either, and its exit code is all there is to say why.
    line = FormatText(kReasonCapacity, "メール送信プログラムが異常終了しました。(終了コード %d)", exitCode);
  }
  return {failed, line, exitCode};
}

}  // namespace yosmera

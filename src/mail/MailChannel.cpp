// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailChannel.h"

#include "common/FormatText.h"
#include "common/TextFile.h"
#include "mail/HostExitCode.h"
#include "mail/MailScript.h"

namespace yosmera {
namespace {

constexpr std::size_t kReasonCapacity = 256;
constexpr int kSecondsPerDay = 86400;

int SecondOfDay(const LocalTime& time) { return time.hour * 3600 + time.minute * 60 + time.second; }

// The reason names the file: a work file that cannot be written, or the host that cannot be run.
MailResult NotStarted(const std::string& file, const std::string& why) {
  return {MailOutcome::CouldNotStart, FormatText(kReasonCapacity, "%s: %s", file.c_str(), why.c_str()), {}};
}

// What ended a host that did not end by itself, in one line.
std::string EndedHostReason(const char* what, std::optional<int> exitCode) {
  if (!exitCode) return what;
  return FormatText(kReasonCapacity, "%s(終了コード %d)", what, *exitCode);
}

// The host's failure line as a reason of one line, or why there is none to give.
std::string FailureReason(const HostProgress& progress, int endCode) {
  if (!progress.failureLine) {
    // The host prints a line whenever it fails; one that ended otherwise without a word (or with an
    // empty line) did not send the mail either, and its exit code is all there is to say why.
    return FormatText(kReasonCapacity, "メール送信プログラムが異常終了しました。(終了コード %d)", endCode);
  }
  std::string line = *progress.failureLine;
  if (line.empty()) return "メール送信プログラムの出力を読めません。";
  // The reason goes into a log line of its own: its line break stays behind.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return FailureReason(HostProgress{}, endCode);
  return line;
}

// How a run ended, from the host's own record and, when the program saw its end, its exit code.
MailResult ResultOfRun(const HostProgress& progress, std::optional<int> exitCode) {
  if (!progress.started) {
    // The host could not be run (said so in the log), or none was ever started (no log at all).
    if (progress.failureLine) return {MailOutcome::NotTaken, FailureReason(progress, exitCode.value_or(0)), exitCode};
    return {MailOutcome::CouldNotStart, EndedHostReason("メール送信プログラムが起動しませんでした。", exitCode),
            exitCode};
  }
  if (progress.endCode) {
    if (*progress.endCode == 0) return {MailOutcome::Sent, {}, exitCode};
    return {ServerDidNotAccept(*progress.endCode) ? MailOutcome::NotTaken : MailOutcome::Failed,
            FailureReason(progress, *progress.endCode), exitCode};
  }
  // Ended from outside (a signal, a power cut): its steps tell what the server has.
  if (progress.handedOver) return {MailOutcome::Sent, {}, exitCode};
  if (progress.dataEnd) {
    return {MailOutcome::Uncertain,
            EndedHostReason("メール送信プログラムがサーバーの応答を待つ間に終了しました。", exitCode), exitCode};
  }
  return {MailOutcome::NotTaken, EndedHostReason("メール送信プログラムが送信前に終了しました。", exitCode), exitCode};
}

}  // namespace

MailChannel::MailChannel(ProcessLauncher& launcher, const Clock& clock, std::string hostPath, std::string id)
    : launcher_(launcher), clock_(clock), hostPath_(std::move(hostPath)), id_(std::move(id)) {}

MailChannel::~MailChannel() { ReleaseProcess(); }

void MailChannel::ReleaseProcess() {
  if (process_ != 0) launcher_.Release(process_);
  process_ = 0;
}

MailResult MailChannel::Send(const MailMessage& message, const MailWorkFolder& work, SendMode mode, int timeoutSeconds,
                             RunId run) {
  ReleaseProcess();
  startSecond_ = SecondOfDay(clock_.Now());
  timeoutSeconds_ = timeoutSeconds;
  const MailWorkFiles files(work.path, id_);
  resultLog_ = files.resultLog;
  run_ = run;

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
  request.arguments = {kProgressOption, RunIdText(run), files.script};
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
    return ResultOfRun(ReadHostProgress(resultLog_, run_), exitCode);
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

MailResult MailChannel::EndedRun(const std::string& workFolder, RunId run) const {
  return ResultOfRun(ReadHostProgress(ResultLog(workFolder), run), std::nullopt);
}

std::string MailChannel::ResultLog(const std::string& workFolder) const {
  return MailWorkFiles(workFolder, id_).resultLog;
}

}  // namespace yosmera

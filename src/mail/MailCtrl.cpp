// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailCtrl.h"

#include <cinttypes>

#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "mail/HostExitCode.h"
#include "mail/MailScript.h"

namespace yosmera {
namespace {

// Send cuts ChannelId to this capacity before building any work file name from it.
constexpr std::size_t kChannelIdCapacity = 12;
constexpr std::size_t kResultLineUnits = 255;
// A direct send waits this many milliseconds for the host before ending it.
constexpr int kDirectWaitMs = 60000;
// Returned by a direct send whose host was still running when the wait ran out.
constexpr int kStillActive = 259;
constexpr int kSecondsPerDay = 86400;

// Seconds since midnight, so 01:02:03 gives 3723. Poll subtracts two of these, which is why it has
// to handle a run that crosses midnight.
int SecondOfDay(const LocalTime& time) { return time.hour * 3600 + time.minute * 60 + time.second; }

std::string WorkFile(const std::string& workDir, const std::string& channelId, const char* extension) {
  return PathInFolder(workDir, "$$$_MailCtrl_" + channelId + extension);
}

}  // namespace

CMailCtrl::CMailCtrl(ProcessLauncher& launcher, const Clock& clock, std::string scriptHostPath)
    : launcher_(launcher), clock_(clock), scriptHostPath_(std::move(scriptHostPath)) {
  // The controller's own address tells live controllers apart; divided by the alignment it fits
  // into 11 hexadecimal digits.
  ChannelId = FormatText(kChannelIdCapacity, "%" PRIxPTR, reinterpret_cast<std::uintptr_t>(this) / alignof(CMailCtrl));
}

CMailCtrl::~CMailCtrl() { ReleaseProcess(); }

// Every path that drops the handle comes through here. Zeroing process_ is what makes IsBusy false
// and makes Poll return 0.
void CMailCtrl::ReleaseProcess() {
  if (process_ != 0) launcher_.Release(process_);
  process_ = 0;
}

// The results of any earlier run are reset first, so ErrorText and NotAcceptedByServer describe
// only this send. A batch run still held is released here without calling Stop.
int CMailCtrl::Send(SendMode mode, int timeoutSeconds) {
  StartSecond = SecondOfDay(clock_.Now());
  TimeoutSeconds = timeoutSeconds;
  errorText_.clear();
  notAccepted_ = false;
  ReleaseProcess();
  // The folder and id are copied so that Poll reads the log of this run, even if WorkDir or
  // ChannelId change in the meantime.
  sentWorkDir_ = WorkDir;
  sentChannelId_ = CutToCapacity(ChannelId, kChannelIdCapacity);

  const std::string scriptPath = WorkFile(sentWorkDir_, sentChannelId_, ".vbs");
  if (!WriteTextFile(scriptPath, BuildMailScript(*this), FileAccess::OwnerOnly)) return -1;
  ProcessRequest request;
  request.program = scriptHostPath_;
  request.arguments = {scriptPath};
  // The password goes to the host on standard input and never into the script. This happens only
  // when SMTP is used and Attestation is exactly 1.
  if (UseSmtpServer != 0 && Attestation == 1) request.input = SmtpPass;
  if (DeleteTempFiles == 1) request.removeAfterExit = scriptPath;

  // Batch returns at once and keeps the handle in process_ for Poll.
  if (mode == SendMode::Batch) {
    const std::string batch = BuildBatchText(scriptPath, sentWorkDir_, sentChannelId_, DeleteTempFiles == 1);
    if (!WriteTextFile(WorkFile(sentWorkDir_, sentChannelId_, ".bat"), batch, FileAccess::OwnerOnly)) {
      return -1;
    }
    request.outputFile = WorkFile(sentWorkDir_, sentChannelId_, ".log");
    process_ = launcher_.Start(request);
    return process_ != 0 ? 1 : -1;
  }

  // Direct keeps the handle local, so IsBusy stays false and Poll afterwards has nothing to check.
  const ProcessHandle process = launcher_.Start(request);
  if (process == 0) return -1;
  const std::optional<int> exitCode = launcher_.WaitForExit(process, kDirectWaitMs);
  // On timeout the host is stopped before its handle is released, and the caller gets
  // kStillActive.
  if (!exitCode) launcher_.Stop(process);
  launcher_.Release(process);
  return exitCode.value_or(kStillActive);
}

int CMailCtrl::Poll() {
  if (process_ == 0) return 0;
  const std::optional<int> exitCode = launcher_.ExitCode(process_);
  if (!exitCode) {
    if (TimeoutSeconds == 0) return 1;
    // Start 86390 and now 5 give -86385; adding 86400 gives an elapsed time of 15.
    int elapsed = SecondOfDay(clock_.Now()) - StartSecond;
    if (elapsed < 0) elapsed += kSecondsPerDay;
    if (elapsed < TimeoutSeconds) return 1;
    // Given up on, the host is ended too: left running it could still hold large attachments
    // and deliver a mail that has already been reported as failed.
    launcher_.Stop(process_);
    ReleaseProcess();
    return -2;
  }
  ReleaseProcess();
  // This is recorded from the exit code before the log decides between success and failure.
  notAccepted_ = ServerDidNotAccept(*exitCode);
  TextFileReader log;
  // Success is judged by the log alone. A log that does not open, or an empty one, returns 0
  // whatever the exit code was.
  if (!log.Open(WorkFile(sentWorkDir_, sentChannelId_, ".log"))) return 0;
  std::string line;
  // Only the first piece of up to 255 units becomes ErrorText.
  switch (log.ReadPiece(kResultLineUnits, line)) {
    case ReadResult::EndOfFile: return 0;
    case ReadResult::Piece: errorText_ = line; return -1;
    case ReadResult::InvalidText: break;
  }
  // The log holds something, but not text: still a failure, without a line to show.
  return -1;
}

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One mail channel: a mail becomes a script and a batch file in the work folder, the script host
// runs hidden, and the result log tells afterwards whether the mail went out.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"

namespace yosmera {

enum class SendMode { Direct = 1, Batch = 2 };

class CMailCtrl {
 public:
  // `scriptHostPath` is the mail script host; the program passes the one beside its own executable.
  CMailCtrl(ProcessLauncher& launcher, const Clock& clock, std::string scriptHostPath);
  virtual ~CMailCtrl();
  CMailCtrl(const CMailCtrl&) = delete;
  CMailCtrl& operator=(const CMailCtrl&) = delete;

  // Writes the work files and starts the script host. Batch: 1 once started; Direct: the host's
  // exit code, waited for up to 60 seconds (259, with the host ended, when it still runs then).
  // -1 when a work file cannot be written or the host cannot be started.
  int Send(SendMode mode, int timeoutSeconds);
  // Never waits. 0 idle or succeeded, 1 still running, -1 failed (ErrorText holds the result
  // log's first line), -2 given up after TimeoutSeconds (the host is ended).
  int Poll();
  bool IsBusy() const { return process_ != 0; }
  const std::string& ErrorText() const { return errorText_; }
  // After Poll returned -1: the host said the server did not take the message, so it may be sent
  // again without arriving twice.
  bool NotAcceptedByServer() const { return notAccepted_; }

  std::int32_t TimeoutSeconds = 0;  // 0: never give up
  std::int32_t StartSecond = 0;     // second of the day at which Send started
  std::int32_t UseSmtpServer = 0;
  std::int32_t Attestation = 0;
  std::string FromName;
  std::string FromAddress;
  std::string ToAddress;
  std::optional<std::string> CcAddress;
  std::optional<std::string> BccAddress;
  std::optional<std::string> Subject;
  std::optional<std::string> Body;         // lines separated by LF
  std::optional<std::string> Signature;    // lines separated by LF
  std::optional<std::string> Attachments;  // each path followed by LF
  std::string SmtpUser;
  std::string SmtpPass;
  std::string SmtpServer;
  std::int32_t SmtpServerPort = 0;
  std::string WorkDir;
  std::int32_t DeleteTempFiles = 0;  // 1: delete the script after the run
  std::string ChannelId;             // at most 11 characters; names the work files

 private:
  void ReleaseProcess();

  ProcessLauncher& launcher_;
  const Clock& clock_;
  const std::string scriptHostPath_;
  ProcessHandle process_ = 0;
  // Where the running mail's result log is, as it was at Send.
  std::string sentWorkDir_;
  std::string sentChannelId_;
  std::string errorText_;
  bool notAccepted_ = false;
};

}  // namespace yosmera

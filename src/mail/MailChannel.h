// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One mail channel: a mail becomes a script (and, in batch mode, a batch file) in the work folder,
// the script host runs hidden with its output in the channel's result log, and a poll tells
// afterwards how the mail ended. The channel's id names its work files, so channels with distinct
// ids can send at the same time.
#include <optional>
#include <string>

#include "mail/HostProgress.h"
#include "mail/MailMessage.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"

namespace yosmera {

enum class SendMode {
  Direct,  // the script alone: the caller watches the host itself (the test mail)
  Batch,   // the script and the batch file that runs it (every mail of the notification)
};

enum class MailOutcome {
  Sent,           // the host ended without a word: the server took the mail
  Failed,         // the host ended with the reason on its first line
  NotTaken,       // the server did not take the mail (a temporary refusal, a connection lost before the
                  // whole message went over): sending it again cannot deliver it twice
  CouldNotStart,  // a work file could not be written or the host could not be run; of a run an
                  // earlier run of the program left: no host ever ran
  StillRunning,
  TimedOut,   // given up after the channel's time-out; the host was ended
  Uncertain,  // the host was ended after the end of the message went to the server and before the
              // server's reply to it: whether the server took the mail cannot be known
};

struct MailResult {
  MailOutcome outcome = MailOutcome::StillRunning;
  // Every outcome but Sent and StillRunning says why, in one line without a line break: Failed and
  // NotTaken the first line of the result log (at most 255 characters), or the host's exit code
  // when it said nothing; Uncertain and CouldNotStart what ended the host or could not be done;
  // TimedOut the time-out.
  std::string reason;
  std::optional<int> exitCode;  // the host's, once it has ended

  friend bool operator==(const MailResult&, const MailResult&) = default;
};

// Where the work files go, and whether the script is deleted after the run.
struct MailWorkFolder {
  std::string path;
  bool deleteScript = true;
};

class MailChannel {
 public:
  // `hostPath` is the mail script host; `id` (at most 11 characters) names the work files.
  MailChannel(ProcessLauncher& launcher, const Clock& clock, std::string hostPath, std::string id);
  ~MailChannel();
  MailChannel(const MailChannel&) = delete;
  MailChannel& operator=(const MailChannel&) = delete;

  // Writes the work files and starts the host, which records its progress as `run`: StillRunning,
  // or CouldNotStart with the reason. `timeoutSeconds` after the start Poll gives up on the host
  // (0: never). The caller never sends on a busy channel.
  MailResult Send(const MailMessage& message, const MailWorkFolder& work, SendMode mode, int timeoutSeconds, RunId run);
  // Never waits. Nothing while no mail is under way (also after its end was reported once).
  std::optional<MailResult> Poll();
  // How `run`, which an earlier run of the program started on this channel with the work files in
  // `workFolder`, ended: from what its host recorded, the host having ended (or never started).
  MailResult EndedRun(const std::string& workFolder, RunId run) const;
  // The result log of the channel's runs with the work files in `workFolder`.
  std::string ResultLog(const std::string& workFolder) const;
  bool IsBusy() const { return process_ != 0; }
  // Ends the mail under way, the host's process group with it, and forgets it: no poll reports it.
  void Stop();
  const std::string& Id() const { return id_; }

 private:
  void ReleaseProcess();

  ProcessLauncher& launcher_;
  const Clock& clock_;
  const std::string hostPath_;
  const std::string id_;
  ProcessHandle process_ = 0;
  int startSecond_ = 0;  // second of the day at which the running mail started
  int timeoutSeconds_ = 0;
  std::string resultLog_;  // of the running mail, as it was at Send
  RunId run_ = 0;
};

}  // namespace yosmera

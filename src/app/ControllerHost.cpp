// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControllerHost.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "cli/CommandLine.h"
#include "platform/linux/InstallPaths.h"
#include "platform/linux/RuntimePaths.h"

namespace yosmera {

// The lock file lives in the runtime folder; the settings store is named after the program.
ControllerHost::ControllerHost() : lock_(RuntimeFilePath(kSingleInstanceLockName)), store_(kProgramName) {}

// Stop returns at once when it already ran or when Start never built a controller.
ControllerHost::~ControllerHost() { Stop(); }

LockResult ControllerHost::AcquireInstanceLock() { return lock_.TryAcquire(); }

bool ControllerHost::AskRunningCopyToShow() {
  // Only an actual delivery counts; any other result of the show request is treated as no answer.
  return SendShowRequest(RuntimeFilePath(kUpdateSocketName)) == Delivery::Delivered;
}

void ControllerHost::Start(const FrontEnd& frontEnd) {
  // The callback reaches the controller through `this`, so it relies on `controller_`, which is
  // built further down, existing before any timer fires.
  timers_ = std::make_unique<QtTimerHost>([this](TimerId id) { controller_->OnTimer(id); });
  // The state is built before the services, since the controller takes both and the state owns the
  // log used below.
  state_ = std::make_unique<ControllerState>(clock_, store_, ProgramDataFolder());
  // The services refer to the host's members and the front end's objects, so these must outlive
  // the controller.
  const ControllerServices services{
      clock_,
      store_,
      *timers_,
      frontEnd.prompter,
      frontEnd.view,
      launcher_,
      MailScriptHostPath(ProgramFolder()),
      &vault_,
      frontEnd.startAtOnce,
      {CalendarModulePath(ProgramFolder()), TrustedCertificatesFile()},
  };
  controller_ = std::make_unique<Controller>(services, *state_);
  // The front end is attached before Initialise, so it is hooked up before the controller starts
  // its work.
  if (frontEnd.attach) frontEnd.attach(*controller_);
  // The log's listener reacts after the writer has returned, as a posted message would.
  state_->log.SetLineListener([this, echo = frontEnd.echo](const std::string& line) {
    // The echo sees the line synchronously, while the controller's reaction is queued.
    if (echo) echo(line);
    // The queued call runs OnLogLine from the event loop after WriteLog has returned, so the
    // controller is never re-entered from inside the writer.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { controller_->OnLogLine(); }, Qt::QueuedConnection);
  });
  // Initialise comes after the line listener is set, so the log lines it writes are echoed and
  // reported too.
  controller_->Initialise();

  // The socket is opened only after Initialise, so external updates never reach a controller that
  // is not yet initialised.
  updates_ =
      std::make_unique<LocalSocketUpdateListener>(QString::fromStdString(RuntimeFilePath(kUpdateSocketName)), clock_);
  const bool listening = updates_->Listen([this](std::uint32_t value) { controller_->OnExternalUpdate(value); },
                                          [this](const std::string& reason) { controller_->OnMalformedUpdate(reason); },
                                          frontEnd.showRequested);
  // A failed listen is only logged; the controller keeps running without external updates.
  if (!listening) state_->log.WriteLog("スケジュールデータ更新メッセージの受信を開始できません。");
}

void ControllerHost::Stop() {
  // This guard makes a second call, or a call without a controller, do nothing.
  if (stopped_ || !controller_) return;
  // The flag is set before Shutdown, so a call made during the shutdown returns at once.
  stopped_ = true;
  controller_->Shutdown();
}

}  // namespace yosmera

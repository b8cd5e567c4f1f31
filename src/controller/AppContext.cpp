// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/AppContext.h"

#include <cerrno>
#include <cstring>

namespace yosmera {

namespace {

// errno is cleared before each save, so 0 here means the failing step set no errno; a fixed text
// is given instead.
const char* FailureReason() { return errno != 0 ? std::strerror(errno) : "書き込めません"; }

}  // namespace

int AppContext::SaveSendState() {
  errno = 0;
  const int result = sendState.SaveSendState(table, store);
  if (result != 0) log.WriteLog("スケジュール通知状態の保存に失敗しました。(%s)", FailureReason());
  // The retry list is saved even when the send state failed.
  SaveRetries();
  return result;
}

bool AppContext::SaveRetries() {
  errno = 0;
  const bool saved = retries.Save(sendState.Folder());
  if (!saved) log.WriteLog("再送信予定の保存に失敗しました。(%s)", FailureReason());
  return saved;
}

}  // namespace yosmera

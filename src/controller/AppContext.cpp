#include "controller/AppContext.h"

#include <cerrno>
#include <cstring>

namespace yosmera {

int AppContext::SaveSendState() {
  errno = 0;
  const int result = sendState.SaveSendState(table, store);
  if (result != 0) {
    const char* reason = errno != 0 ? std::strerror(errno) : "書き込めません";
    log.WriteLog("スケジュール通知状態の保存に失敗しました。(%s)", reason);
  }
  return result;
}

}  // namespace yosmera

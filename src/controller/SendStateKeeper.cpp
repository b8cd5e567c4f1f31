// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/SendStateKeeper.h"

namespace yosmera {

bool SendStateKeeper::Save(ScheduleTable& table) {
  const WriteOutcome saved = files_.SaveSendState(table, store_);
  if (!saved.Ok()) log_.WriteLog("スケジュール通知状態の保存に失敗しました。(%s)", saved.Reason().c_str());
  // Kept apart from the work folder, which is what has failed: the next start reads the schedule
  // file again rather than lose what this table held beyond the saved pair.
  if (saved.Ok() == LastSaveFailed())
    store_.WriteInt(kScheduleControlSection, ini::kSendStateUnsaved, saved.Ok() ? 0 : 1);
  SaveRetries();
  SaveMailsUnderWay();
  return saved.Ok();
}

bool SendStateKeeper::LastSaveFailed() const {
  return store_.ReadInt(kScheduleControlSection, ini::kSendStateUnsaved, 0) == 1;
}

bool SendStateKeeper::SaveRetries() {
  const WriteOutcome saved = retries_.Save(files_.Folder());
  if (!saved.Ok()) log_.WriteLog("再送信予定の保存に失敗しました。(%s)", saved.Reason().c_str());
  return saved.Ok();
}

bool SendStateKeeper::SaveMailsUnderWay() {
  const WriteOutcome saved = outbox_.Save(files_.Folder());
  if (!saved.Ok()) log_.WriteLog("送信中のメールの記録に失敗しました。(%s)", saved.Reason().c_str());
  return saved.Ok();
}

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/AppointmentSubject.h"

#include "common/FormatText.h"
#include "common/Utf16Text.h"

namespace yosmera {

std::string AppointmentSubject(const ScheduleRecord& r, const NoticeSettings& notice) {
  // The start month is stored from 0, hence the +1; without start the subject is only cut to the
  // capacity.
  std::string subject =
      notice.SubjectWithStart == 1
          ? FormatText(kSubjectCapacity, "%02d/%02d %02d:%02d-%s %s", r.Start.month + 1, r.Start.monthDay, r.Start.hour,
                       r.Start.minute, EndTimeText(r).c_str(), r.Subject.c_str())
          : CutToCapacity(r.Subject, kSubjectCapacity);
  // The prefix and one blank go in front, formatted into the same capacity, so a long prefix
  // shortens the subject's tail.
  if (notice.SubjectPrefix.empty()) return subject;
  return FormatText(kSubjectCapacity, "%s %s", notice.SubjectPrefix.c_str(), subject.c_str());
}

}  // namespace yosmera

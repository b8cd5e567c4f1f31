// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/NoticeKinds.h"

namespace yosmera {

std::uint16_t NoticeMaskOf(const NoticeSettings& n) {
  std::uint16_t mask = 0;
  // A value such as 2 or -1 leaves its kind off, just as 0 does.
  if (n.SendJustTime == 1) mask |= JustTime;
  if (n.SendSchDay == 1) mask |= SchDay;
  if (n.SendDayBefore == 1) mask |= DayBefore;
  if (n.SendSetDay == 1) mask |= SetDay;
  if (n.SendSetTime == 1) mask |= SetTime;
  return mask;
}

DueSettings DueSettingsFrom(const NoticeSettings& notice) {
  // Built fresh on each call, so a change to the notice settings shows at the next call.
  return DueSettings{NoticeMaskOf(notice), notice.SendSetDayCount, notice.SendSetTimeCount, notice.DayScheduleTime};
}

}  // namespace yosmera

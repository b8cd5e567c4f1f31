// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/LogView.h"

namespace yosmera {

// Also keeps the division below from dividing by zero.
std::string LogViewText(const EventLog& log, int viewHeight, int lineHeight) {
  if (viewHeight <= 0 || lineHeight <= 0) return {};
  // Only whole lines count: a 95-pixel view with 20-pixel lines asks for 4.
  return log.VisibleText(viewHeight / lineHeight);
}

}  // namespace yosmera

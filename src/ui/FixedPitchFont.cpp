// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FixedPitchFont.h"

namespace yosmera {

QFont FixedPitchFont(int pointSize) {
  // IPAGothic draws half-width characters at exactly half the width of full-width ones.
  QFont font(QStringLiteral("IPAGothic"), pointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  return font;
}

}  // namespace yosmera

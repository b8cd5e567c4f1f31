// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours of the panel's splash title and status labels and of the quick display's status line. A
// status background is bright blue while what it reports is on, light cyan while it is off; the
// quick display's status line is on while notification runs.
#include <cstdint>

namespace yosmera {

struct Rgb {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kPanelGrey{240, 240, 240};  // behind the splash title
inline constexpr Rgb kSplashTitleText{255, 17, 58};
inline constexpr Rgb kBrightBlue{0, 191, 255};
inline constexpr Rgb kLightCyan{224, 255, 255};

constexpr Rgb StatusBackground(bool on) { return on ? kBrightBlue : kLightCyan; }

// The backgrounds of the panel's three status labels; text keeps the default colour on them.
struct PanelStatusColours {
  Rgb RunState;   // on while notification runs
  Rgb MailState;  // on while a mail is being sent
  Rgb DataState;  // on while the table holds an appointment
};

constexpr PanelStatusColours PanelStatusColoursFor(bool running, bool mailSending, int scheduleCount) {
  return {StatusBackground(running), StatusBackground(mailSending), StatusBackground(scheduleCount > 0)};
}

}  // namespace yosmera

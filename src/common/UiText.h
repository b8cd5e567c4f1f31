// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Marks a text the user reads in a window, a dialog, a message box, a menu, the tray or a desktop
// notification. It is the one place where a translation can later look texts up, and the keyword
// by which `xgettext --keyword=UiText` collects them. Log lines, mail texts, file names and stored
// values are never marked: they stay as they are whatever the language of the windows.
namespace yosmera {

// GCC checks the printf arguments of a marked format as it checks those of a literal one.
[[gnu::format_arg(1)]] constexpr const char* UiText(const char* text) { return text; }

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screen readers meet the program's plain top-level widgets (the panel and the text windows) as
// windows, as they meet its dialogs, not as anonymous fillers.
namespace yosmera {

void InstallWindowAccessibility();

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file chooser of schedule files, the same wherever a schedule file is opened or saved.
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace yosmera {

enum class ChooserPurpose { Open, Save };

// An existing file to open, or a name to save under (a name typed without an ending gets the
// ending of the kind chosen: schedule file or iCalendar); nothing when cancelled. An empty title
// leaves the chooser's own. The chooser shows `folder` first.
std::optional<std::string> ChooseScheduleFile(QWidget* parent, const QString& title, ChooserPurpose purpose,
                                              const QString& folder);

}  // namespace yosmera

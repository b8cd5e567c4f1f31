// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marks in an appointment's body that pull files into its mail: <$BODY="name"> inserts the
// text of a file, <$FILE="name"> attaches a file.
#include <string>

namespace yosmera {

// Expands the marks of `body` (lines separated by LF). `Attachments` receives each attached file's
// name followed by LF. With `checkOnly` set the body stays as it is, but every named file is still
// opened and the included lines are still counted. Returns 0, or a negative code with `errorText`
// set; on failure the body is left unchanged and `Attachments` keeps the names found before.
int ExpandMailBody(std::string& body, std::string& Attachments, bool checkOnly, std::string& errorText);

}  // namespace yosmera

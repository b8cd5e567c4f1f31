// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marks in an appointment's body that pull files into its mail: <$BODY="name"> inserts the
// text of a file, <$FILE="name"> attaches a file.
#include <optional>
#include <string>
#include <vector>

namespace yosmera {

// Why the marks of a body could not be expanded.
struct BodyMarkError {
  // Which mark failed and how: -1 no "=", -2 no opening quote, -3 no closing quote, -4 no ">" in a
  // BODY mark (ten lower in a FILE mark), -20 an included file that cannot be opened, -21 a mark of
  // no known kind that is not closed, -22 an attached file that is not there.
  int code;
  std::string text;
};

// Expands the marks of `body` (lines separated by LF). `attachments` receives each attached file's
// name. With `checkOnly` set the body stays as it is, but every named file is still opened and the
// included lines are still counted. Nothing when every mark was expanded; on failure the body is
// left unchanged and `attachments` keeps the names found before.
std::optional<BodyMarkError> ExpandMailBody(std::string& body, std::vector<std::string>& attachments, bool checkOnly);

}  // namespace yosmera

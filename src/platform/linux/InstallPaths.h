// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files a program finds relative to its own folder, so that the build tree and an installed tree
// under any prefix work alike. The build tree keeps every program in one folder; an installed tree
// keeps the mail script host in libexec/yosmera/, the calendar module in lib/yosmera/ (or the
// distribution's library folder) and the help page in share/yosmera/.
#include <string>

namespace yosmera {

// The folder of the running program.
std::string ProgramFolder();

// The mail script host: the installed one (normally <folder>/../libexec/yosmera/yosmera-mailscript)
// when it exists, else the one beside the program.
std::string MailScriptHostPath(const std::string& programFolder);

// The calendar module: the installed one (normally <folder>/../lib/yosmera/yosmera-calendar.so)
// when it exists, else the one beside the program.
std::string CalendarModulePath(const std::string& programFolder);

// The help page: normally <folder>/../share/yosmera/yosmera.html, in both trees.
std::string HelpPagePath(const std::string& programFolder);

}  // namespace yosmera

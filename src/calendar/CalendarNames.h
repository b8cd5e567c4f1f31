// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a schedule file's name says about the source: a calendar on a server, an iCalendar file or
// a schedule file (CSV). Plain text work, so that a program tells them apart without loading the
// calendar module.
#include <string>
#include <string_view>

namespace yosmera {

// True for an address of a calendar on a server (http:// or https://) rather than a file name.
bool IsCalendarAddress(std::string_view scheduleFile);

// The address as the log shows it: the scheme, host and port, and "/…" for the rest. A feed's path
// or query often holds a secret token, and a user name or password has no place in a log.
std::string AddressForLog(std::string_view address);

// True for a name that ends in ".ics", in any case.
bool IsICalendarFileName(std::string_view path);

}  // namespace yosmera

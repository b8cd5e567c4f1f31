// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the schedule file tests: the header line and small files written in code page 932.
#include <string>

#include "common/TextFile.h"
#include "support/TempFolder.h"

namespace yosmera::test {

inline const std::string kHeader =
    "予定日付,開始時刻,終了時刻,件名,本文,予定日時,予定日,１日前,指定日数前,指定時間前,前日数,前時間,"
    "予備１,予備２,オプション設定,To,Cc,Bcc,備考\n";

// A data line with the given start, subject and body text (columns 3 and 4 as they stand).
inline std::string DataLine(const std::string& date, const std::string& time, const std::string& subject,
                            const std::string& body = "本文") {
  return date + "," + time + ",11:00," + subject + "," + body + ",1,0,0,0,0,0,0,,,00,,,,\n";
}

// Writes UTF-8 text with LF line ends as a code page 932 file with CR LF.
inline std::string WriteCp932File(const TempFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = folder.File(name);
  WriteFileBytes(path, EncodeTextForDisk(text));
  return path;
}

}  // namespace yosmera::test

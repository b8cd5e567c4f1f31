// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One direction of glibc iconv, for the conversions the program makes: code page 932 for files,
// the terminal's character set for what the command-line programs print.
#include <iconv.h>

#include <string>
#include <string_view>

namespace yosmera {

class IconvConverter {
 public:
  // Encoding names as iconv knows them, e.g. "CP932", "UTF-8".
  IconvConverter(const char* to, const char* from);
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // False when iconv does not know one of the encodings; nothing converts then.
  bool Ok() const;

  // Converts as much as possible; returns false at the first byte that cannot be converted,
  // leaving `in` pointing at it.
  bool Convert(std::string_view& in, std::string& out);

 private:
  iconv_t handle_;
};

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IconvConverter.h"

#include <cerrno>

namespace yosmera {

IconvConverter::IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
  if (Ok()) iconv_close(handle_);
}

// iconv_open reports failure with the handle (iconv_t)-1.
bool IconvConverter::Ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

bool IconvConverter::Convert(std::string_view& in, std::string& out) {
  if (!Ok()) return false;
  char buffer[4096];
  while (!in.empty()) {
    // iconv's interface takes non-const pointers.
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
    // errno is saved before append can change it.
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // The view advances by what iconv consumed, even on failure.
    in.remove_prefix(in.size() - srcLeft);
    // E2BIG only means the 4096-byte buffer is full; the loop drains it and continues. Any other
    // error stops with `in` at the failing bytes.
    if (rc == static_cast<std::size_t>(-1) && error != E2BIG) {
      // Resets the shift state, so the same converter can be used again, as Cp932Decoder does line
      // after line.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
      return false;
    }
  }
  return true;
}

}  // namespace yosmera

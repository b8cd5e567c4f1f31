// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files the program reads that a user names (schedule files, body includes, attachments, the mail
// script): opened without blocking and accepted only when they are regular files, so a folder, a
// FIFO or a device is refused at once instead of waiting for a writer or never coming to an end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace yosmera {

class RegularFile {
 public:
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // False when the file cannot be opened for reading or is not a regular file.
  bool IsOpen() const { return fd_ >= 0; }
  // Why the file is not open: the errno of the open, or EISDIR and EINVAL for a folder and any
  // other file that is not a regular one (a FIFO, a device).
  int OpenError() const { return openError_; }
  // The size the file had when it was opened.
  std::uintmax_t Size() const { return size_; }
  // Up to `size` bytes from where the last read ended: fewer only at the end of the file; -1 when
  // the file cannot be read.
  long Read(char* buffer, std::size_t size);
  // The next bytes, at most `maxBytes`; nothing when the file cannot be read.
  std::optional<std::string> ReadUpTo(std::size_t maxBytes);

 private:
  int fd_ = -1;
  std::uintmax_t size_ = 0;
  int openError_ = 0;
};

}  // namespace yosmera

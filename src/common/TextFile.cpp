// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "common/Cp932.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Text mode: a CR directly before the LF is dropped; any other CR stays.
std::string_view StripCarriageReturn(std::string_view physical) {
  if (physical.size() >= 2 && physical[physical.size() - 2] == '\r' && physical.back() == '\n') {
    return physical.substr(0, physical.size() - 2);
  }
  if (!physical.empty() && physical.back() == '\n') return physical.substr(0, physical.size() - 1);
  return physical;
}

std::string WithCrLf(std::string_view text) {
  std::string withCrLf;
  withCrLf.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') withCrLf.push_back('\r');
    withCrLf.push_back(c);
  }
  return withCrLf;
}

}  // namespace

bool TextFileReader::Open(const std::string& path, std::size_t maxBytes) {
  // Without blocking, and regular files only: a FIFO would wait for a writer for ever, a device
  // such as /dev/zero never ends, and a folder has no text.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
  std::string bytes;
  if (read) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (read && done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      read = got > 0;
      if (read) done += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  if (!read) return false;
  Take(std::move(bytes));
  return true;
}

void TextFileReader::OpenBytes(std::string_view bytes) { Take(std::string(bytes)); }

// A large file is held once, not copied.
void TextFileReader::Take(std::string bytes) {
  utf8_ = std::string_view(bytes).substr(0, kUtf8Bom.size()) == kUtf8Bom;
  if (utf8_) bytes.erase(0, kUtf8Bom.size());
  bytes_ = std::move(bytes);
  next_ = 0;
  line_.clear();
  linePos_ = 0;
  lineInvalid_ = false;
}

// Code page 932 trail bytes never take the value of a line feed, so physical lines can be split on
// the raw bytes before conversion.
bool TextFileReader::NextLine() {
  if (next_ >= bytes_.size()) return false;
  std::size_t end = bytes_.find('\n', next_);
  const bool hasLineFeed = end != std::string::npos;
  end = hasLineFeed ? end + 1 : bytes_.size();
  const std::string_view physical(bytes_.data() + next_, end - next_);
  next_ = end;
  const std::string_view content = StripCarriageReturn(physical);
  std::optional<std::string> text;
  if (utf8_) {
    if (IsValidUtf8(content)) text = std::string(content);
  } else {
    text = decoder_.Decode(content);
  }
  lineInvalid_ = !text;
  line_ = text ? *text : std::string();
  if (hasLineFeed) line_.push_back('\n');
  linePos_ = 0;
  return true;
}

ReadResult TextFileReader::ReadPiece(std::size_t maxUnits, std::string& piece) {
  piece.clear();
  if (linePos_ >= line_.size() && !lineInvalid_) {
    if (!NextLine()) return ReadResult::EndOfFile;
  }
  if (lineInvalid_) {
    lineInvalid_ = false;
    linePos_ = line_.size();
    return ReadResult::InvalidText;
  }
  const std::string_view rest = std::string_view(line_).substr(linePos_);
  // A UTF-16 unit takes at least one byte: a rest of no more bytes than units fits without counting.
  const std::size_t take = rest.size() <= maxUnits ? rest.size() : PrefixBytesForUnits(rest, maxUnits);
  piece.assign(rest.substr(0, take));
  linePos_ += take;
  return ReadResult::Piece;
}

std::string EncodeTextForDisk(std::string_view utf8) { return Utf8ToCp932(WithCrLf(utf8)); }

WriteOutcome WriteTextFile(const std::string& path, std::string_view utf8, FileAccess access) {
  const std::optional<std::string> bytes = TryUtf8ToCp932(WithCrLf(utf8));
  if (!bytes) return WriteOutcome::Failed(EILSEQ);
  return WriteFileAtomically(path, *bytes, access);
}

}  // namespace yosmera

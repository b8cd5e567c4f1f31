// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/Cp932.h"
#include "common/FileOperationHook.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The file is read into one buffer of this size, which grows only to hold a longer line whole.
constexpr std::size_t kReadPieceBytes = 16 * 1024;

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
  RegularFile file(path);
  error_ = !file.IsOpen() ? file.OpenError() : file.Size() > maxBytes ? EFBIG : 0;
  if (error_ != 0) return false;
  unread_ = static_cast<std::size_t>(file.Size());
  file_.reset();
  if (unread_ > 0) file_ = std::move(file);
  bytes_.clear();
  next_ = 0;
  // Enough bytes to see a byte-order mark, as far as the file has them.
  while (bytes_.size() < kUtf8Bom.size() && ReadMore()) {
  }
  if (error_ != 0) return false;
  Start();
  return true;
}

void TextFileReader::OpenBytes(std::string_view bytes) {
  file_.reset();
  unread_ = 0;
  error_ = 0;
  bytes_.assign(bytes);
  next_ = 0;
  Start();
}

void TextFileReader::Start() {
  utf8_ = std::string_view(bytes_).substr(0, kUtf8Bom.size()) == kUtf8Bom;
  if (utf8_) next_ = kUtf8Bom.size();
  line_.clear();
  linePos_ = 0;
  lineInvalid_ = false;
}

// Fills the buffer up to kReadPieceBytes after the bytes not yet taken (twice as far when they
// already fill it: a longer line), so that the one buffer serves the whole file; false at the end of
// the file (the size it had when opened) or when reading fails.
bool TextFileReader::ReadMore() {
  if (!file_) return false;
  bytes_.erase(0, next_);
  next_ = 0;
  const std::size_t room = bytes_.size() < kReadPieceBytes ? kReadPieceBytes - bytes_.size() : bytes_.size();
  const std::size_t wanted = std::min(room, unread_);
  const std::size_t kept = bytes_.size();
  bytes_.resize(kept + wanted);
  const long got = file_->Read(bytes_.data() + kept, wanted);
  if (got < 0) error_ = errno;
  const std::size_t taken = got < 0 ? 0 : static_cast<std::size_t>(got);
  bytes_.resize(kept + taken);
  // A file that shrank since it was opened ends where its bytes end.
  unread_ = taken < wanted ? 0 : unread_ - taken;
  if (unread_ == 0) file_.reset();
  return taken > 0;
}

// Code page 932 trail bytes never take the value of a line feed, so physical lines can be split on
// the raw bytes before conversion.
bool TextFileReader::NextLine() {
  std::size_t end = bytes_.find('\n', next_);
  while (end == std::string::npos && ReadMore()) end = bytes_.find('\n', next_);
  // A line that a failed read cut short is not handed out as if it were the last.
  if (next_ >= bytes_.size() || (end == std::string::npos && error_ != 0)) return false;
  const bool hasLineFeed = end != std::string::npos;
  end = hasLineFeed ? end + 1 : bytes_.size();
  const std::string_view physical(bytes_.data() + next_, end - next_);
  next_ = end;
  const std::string_view content = StripCarriageReturn(physical);
  bool valid = true;
  if (utf8_) {
    valid = IsValidUtf8(content);
    line_.assign(content);
  } else {
    valid = decoder_.Decode(content, line_);
  }
  lineInvalid_ = !valid;
  if (!valid) line_.clear();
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
  const std::size_t take = PrefixBytesForUnits(rest, maxUnits);
  piece.assign(rest.substr(0, take));
  linePos_ += take;
  return ReadResult::Piece;
}

std::string EncodeTextForDisk(std::string_view utf8) { return Utf8ToCp932(WithCrLf(utf8)); }

WriteOutcome WriteTextFile(const std::string& path, std::string_view utf8, FileAccess access, DiskEncoding encoding) {
  std::string text = WithCrLf(utf8);
  if (encoding != DiskEncoding::Utf8) {
    const std::optional<Cp932Form> cp932 = Utf8ToCp932Form(text);
    if (!cp932) return WriteOutcome::Failed(EILSEQ);
    if (encoding == DiskEncoding::Cp932 || cp932->whole) return WriteFileAtomically(path, cp932->bytes, access);
  }
  return WriteFileAtomically(path, text.insert(0, kUtf8Bom), access);
}

WriteOutcome SaveListFile(const std::string& folder, const std::string& path, std::string_view utf8) {
  if (utf8.empty()) {
    // A read-only folder refuses even the removal of a file that is not there: nothing to save.
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return WriteOutcome::Done();
    CountFileOperation();
    if (std::remove(path.c_str()) != 0) return errno == ENOENT ? WriteOutcome::Done() : WriteOutcome::Failed(errno);
  } else if (const WriteOutcome written = WriteTextFile(path, utf8, FileAccess::OwnerOnly); !written.Ok()) {
    return written;
  }
  return SyncFolder(folder);
}

void ReadListFile(const std::string& path, std::size_t maxUnits, const std::function<void(const std::string&)>& take) {
  TextFileReader reader;
  if (!reader.Open(path)) return;
  std::string line;
  while (reader.ReadPiece(maxUnits, line) != ReadResult::EndOfFile) take(line);
}

bool IsUtf8TextFile(const std::string& path) {
  RegularFile file(path);
  return file.IsOpen() && file.ReadUpTo(kUtf8Bom.size()) == kUtf8Bom;
}

}  // namespace yosmera

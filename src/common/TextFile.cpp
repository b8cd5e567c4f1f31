#include "common/TextFile.h"

#include <fstream>
#include <iterator>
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

bool TextFileReader::Open(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  OpenBytes(bytes);
  return true;
}

void TextFileReader::OpenBytes(std::string_view bytes) {
  utf8_ = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  bytes_ = std::string(utf8_ ? bytes.substr(kUtf8Bom.size()) : bytes);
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
    text = Cp932ToUtf8(content);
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
  const std::size_t take = PrefixBytesForUnits(rest, maxUnits);
  piece.assign(rest.substr(0, take));
  linePos_ += take;
  return ReadResult::Piece;
}

std::string EncodeTextForDisk(std::string_view utf8) { return Utf8ToCp932(WithCrLf(utf8)); }

bool WriteTextFile(const std::string& path, std::string_view utf8, FileAccess access) {
  const std::optional<std::string> bytes = TryUtf8ToCp932(WithCrLf(utf8));
  return bytes && WriteFileAtomically(path, *bytes, access);
}

}  // namespace yosmera

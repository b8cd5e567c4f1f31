// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailBody.h"

#include <string_view>

#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "mail/IncludedFile.h"
#include "mail/RegularFile.h"

namespace yosmera {
namespace {

constexpr std::size_t kMaxIncludedLines = 200;
constexpr std::size_t kIncludedLineUnits = 127;
// Included lines may fill the output only to one unit below the body capacity.
constexpr std::size_t kMaxOutputUnits = kBodyCapacity - 1;

enum class MarkKind { None, Body, File };

// Error codes of a BODY mark; a FILE mark's codes are ten lower.
constexpr int kNoEquals = -1;
constexpr int kNoOpeningQuote = -2;
constexpr int kNoClosingQuote = -3;
constexpr int kNoMarkEnd = -4;
// Added to a BODY code, so a FILE mark without "=" gives -11.
constexpr int kFileMarkOffset = -10;
constexpr int kBodyFileNotOpened = -20;
constexpr int kUnknownMarkNotClosed = -21;
constexpr int kAttachmentMissing = -22;

// The default covers kNoMarkEnd, the only other code that reaches here.
const char* MarkErrorText(int bodyCode) {
  switch (bodyCode) {
    case kNoEquals: return "ファイル名の開始マーク'='が有りません。";
    case kNoOpeningQuote: return "ファイル名の開始マーク'\"'が有りません。";
    case kNoClosingQuote: return "ファイル名の終了マーク'\"'が有りません。";
    default: return "ファイル名の終了マーク'>'が有りません。";
  }
}

// Only ASCII letters are lowered, so "BODY" and "Body" match; the keyword must be given in
// lowercase.
bool StartsWithKeyword(std::string_view text, std::string_view keyword) {
  if (text.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != keyword[i]) return false;
  }
  return true;
}

// A piece that is a single line break, such as the one between two marks on their own lines, is
// dropped so that no empty line is left.
bool IsOneLineBreak(std::string_view piece) { return piece == "\n" || piece == "\r\n"; }

class BodyExpander {
 public:
  BodyExpander(std::string_view body, std::vector<std::string>& attachments, bool checkOnly)
      : text_(body), attachments_(attachments), checkOnly_(checkOnly) {}

  int Run(std::string& errorText) {
    attachments_.clear();
    std::size_t pos = 0;
    for (;;) {
      const std::size_t markStart = text_.find("<$", pos);
      if (markStart == std::string_view::npos) break;
      const std::string_view piece = text_.substr(pos, markStart - pos);
      MarkKind kind = MarkKind::None;
      std::size_t nameStart = markStart + 2;
      const std::string_view afterStart = text_.substr(nameStart);
      if (StartsWithKeyword(afterStart, "body")) {
        kind = MarkKind::Body;
        nameStart += 4;
      } else if (StartsWithKeyword(afterStart, "file")) {
        kind = MarkKind::File;
        nameStart += 4;
      } else {
        // A "<$" without a keyword repeats the kind of the previous mark; before any known mark it
        // stays None.
        kind = previous_;
      }
      std::size_t markEnd = 0;
      if (kind == MarkKind::None) {
        // An unknown mark is dropped up to its '>', and only the text before it is kept.
        markEnd = text_.find('>', markStart + 3);
        if (markEnd == std::string_view::npos) {
          errorText = "スクリプト終了マーク '>'が有りません。";
          return kUnknownMarkNotClosed;
        }
        AppendPiece(piece);
      } else {
        AppendPiece(piece);
        // ProcessMark sets markEnd, which is used right below to go on behind the mark.
        const int rc = ProcessMark(kind, nameStart, markEnd, errorText);
        if (rc != 0) return rc;
        previous_ = kind;
      }
      pos = markEnd + 1;
      // One line feed right after a mark is swallowed together with it.
      if (pos < text_.size() && text_[pos] == '\n') ++pos;
    }
    // The text after the last mark goes in whole, even when it is a single line break.
    AppendText(text_.substr(pos));
    return 0;
  }

  std::string TakeOutput() { return CutToCapacity(output_, kBodyCapacity); }

 private:
  void AppendPiece(std::string_view piece) {
    if (piece.empty() || IsOneLineBreak(piece)) return;
    AppendText(piece);
  }

  // In check mode nothing is collected and outputUnits_ stays 0, so the length limit in
  // IncludeFile never stops a check.
  void AppendText(std::string_view text) {
    if (checkOnly_) return;
    output_ += text;
    outputUnits_ += Utf16Length(text);
  }

  // Checks run in order: a '>' with "=" before it, an opening quote after "=", a closing quote
  // before '>', and no '<' before '>'. Example: <$BODY="a" <$FILE="b"> fails with -4. All searches
  // start behind the keyword.
  int ProcessMark(MarkKind kind, std::size_t nameStart, std::size_t& markEnd, std::string& errorText) {
    const int offset = kind == MarkKind::File ? kFileMarkOffset : 0;
    markEnd = text_.find('>', nameStart);
    const std::size_t equals = text_.find('=', nameStart);
    const std::size_t opening = text_.find('"', nameStart);
    const std::size_t closing = opening == std::string_view::npos ? opening : text_.find('"', opening + 1);
    const std::size_t openAngle = text_.find('<', nameStart);
    int code = 0;
    if (markEnd == std::string_view::npos || equals == std::string_view::npos || equals > markEnd) {
      code = kNoEquals;
    } else if (opening == std::string_view::npos || opening < equals || opening > markEnd) {
      code = kNoOpeningQuote;
    } else if (closing == std::string_view::npos || closing > markEnd) {
      code = kNoClosingQuote;
    } else if (openAngle < markEnd) {
      code = kNoMarkEnd;
    }
    if (code != 0) {
      errorText = MarkErrorText(code);
      return code + offset;
    }
    // The name is whatever lies between the quotes and may be empty.
    const std::string name(text_.substr(opening + 1, closing - opening - 1));
    return kind == MarkKind::Body ? IncludeFile(name, errorText) : AttachFile(name, errorText);
  }

  int IncludeFile(const std::string& name, std::string& errorText) {
    TextFileReader reader;
    // Only the line budget left over all BODY marks is read. Example: after 150 included lines, 50
    // × 127 = 6350 units.
    const std::size_t usableUnits = (kMaxIncludedLines - includedLines_) * kIncludedLineUnits;
    if (!OpenIncludedFile(name, usableUnits, reader)) {
      errorText = "ファイル(" + name + ")のオープンに失敗しました。";
      return kBodyFileNotOpened;
    }
    std::string line;
    // The 200-line limit counts the lines of every BODY mark in the body together.
    while (includedLines_ < kMaxIncludedLines) {
      // Text that is not valid in the file's encoding ends the reading, as the end of file does.
      if (reader.ReadPiece(kIncludedLineUnits, line) != ReadResult::Piece) break;
      // A line that would overrun the output is not cut; it ends this file's inclusion.
      if (outputUnits_ + Utf16Length(line) > kMaxOutputUnits) break;
      AppendText(line);
      ++includedLines_;
    }
    return 0;
  }

  int AttachFile(const std::string& name, std::string& errorText) {
    // Only that the file opens is checked; the name, not the content, is kept.
    if (!RegularFile(name).IsOpen()) {
      errorText = "添付ファイル(" + name + ")が有りません。";
      return kAttachmentMissing;
    }
    attachments_.push_back(name);
    return 0;
  }

  // Views the working copy made in ExpandMailBody, which lives longer than the expander.
  const std::string_view text_;
  std::vector<std::string>& attachments_;
  const bool checkOnly_;
  std::string output_;
  std::size_t outputUnits_ = 0;
  std::size_t includedLines_ = 0;
  MarkKind previous_ = MarkKind::None;
};

}  // namespace

std::optional<BodyMarkError> ExpandMailBody(std::string& body, std::vector<std::string>& attachments, bool checkOnly) {
  // The working copy has the capacity of a body.
  const std::string working = CutToCapacity(body, kBodyCapacity);
  BodyExpander expander(working, attachments, checkOnly);
  std::string errorText;
  // Run clears `attachments` first, so on failure it holds only the names found before the failing
  // mark.
  if (const int code = expander.Run(errorText); code != 0) return BodyMarkError{code, errorText};
  if (!checkOnly) body = expander.TakeOutput();
  return std::nullopt;
}

}  // namespace yosmera

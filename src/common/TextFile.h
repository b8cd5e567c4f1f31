// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files as the program keeps them: code page 932 with CR LF on disk, UTF-8 with LF in memory.
// A file that starts with a UTF-8 byte-order mark is read as UTF-8, since spreadsheets on Linux
// write that; files are always written in code page 932.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Cp932.h"

namespace yosmera {

enum class ReadResult {
  Piece,        // a piece of a line was read
  EndOfFile,    // nothing is left
  InvalidText,  // the next physical line is not valid in the file's encoding; it is skipped
};

class TextFileReader {
 public:
  // Reads the whole file; false when it cannot be opened or read, or when it holds more than
  // `maxBytes`, which is known before anything is read.
  bool Open(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
  // Takes text from memory, as if it were a file's bytes.
  void OpenBytes(std::string_view bytes);

  // Reads the next piece of the current line: at most `maxUnits` UTF-16 units, ending after the
  // line feed when the line ends within them (the line feed counts as one unit). `maxUnits` must
  // be at least 2, so that a character of two units always fits.
  ReadResult ReadPiece(std::size_t maxUnits, std::string& piece);

 private:
  void Take(std::string bytes);
  bool NextLine();

  std::string bytes_;
  bool utf8_ = false;
  Cp932Decoder decoder_;
  std::size_t next_ = 0;     // offset of the next physical line in bytes_
  std::string line_;         // the current physical line, converted, with its line feed
  std::size_t linePos_ = 0;  // how much of line_ was handed out
  bool lineInvalid_ = false;
};

// Converts text for the disk: each LF becomes CR LF, characters become code page 932 (or stay
// UTF-8 where code page 932 cannot be converted; see Utf8ToCp932).
std::string EncodeTextForDisk(std::string_view utf8);

// Writes the whole text through a temporary file and a rename. A failure leaves the file untouched;
// without a converter for code page 932 it fails with EILSEQ.
WriteOutcome WriteTextFile(const std::string& path, std::string_view utf8, FileAccess access = FileAccess::Keep);

}  // namespace yosmera

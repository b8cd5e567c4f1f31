// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files as the program keeps them: code page 932 with CR LF on disk, UTF-8 with LF in memory.
// A file that starts with a UTF-8 byte-order mark is read as UTF-8, since spreadsheets on Linux
// write that; schedule files are written back in UTF-8 where code page 932 would lose text.
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Cp932.h"
#include "common/RegularFile.h"

namespace yosmera {

enum class ReadResult {
  Piece,        // a piece of a line was read
  EndOfFile,    // nothing is left
  InvalidText,  // the next physical line is not valid in the file's encoding; it is skipped
};

class TextFileReader {
 public:
  // Opens the file and reads its first bytes; false when it cannot be opened or read, or when it
  // holds more than `maxBytes`, which is known before anything is read. The rest is read as the
  // lines are taken, a piece at a time, so that a large file never sits in memory whole.
  bool Open(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
  // Takes text from memory, as if it were a file's bytes.
  void OpenBytes(std::string_view bytes);

  // Reads the next piece of the current line: at most `maxUnits` UTF-16 units, ending after the
  // line feed when the line ends within them (the line feed counts as one unit). `maxUnits` must
  // be at least 2, so that a character of two units always fits.
  ReadResult ReadPiece(std::size_t maxUnits, std::string& piece);
  // True when reading failed after the file was opened; the file then ended early for ReadPiece.
  bool ReadFailed() const { return error_ != 0; }
  // Why Open failed or reading stopped early: an errno value, EFBIG for a file larger than allowed;
  // 0 while all goes well.
  int Error() const { return error_; }

 private:
  void Start();
  bool ReadMore();
  bool NextLine();

  std::optional<RegularFile> file_;  // while bytes of it are still to be read
  std::size_t unread_ = 0;           // of the size the file had when it was opened
  int error_ = 0;
  std::string bytes_;     // the bytes read and not yet taken into lines, from next_ on
  std::size_t next_ = 0;  // offset of the next physical line in bytes_
  bool utf8_ = false;
  Cp932Decoder decoder_;
  std::string line_;         // the current physical line, converted, with its line feed
  std::size_t linePos_ = 0;  // how much of line_ was handed out
  bool lineInvalid_ = false;
};

// Converts text for the disk: each LF becomes CR LF, characters become code page 932 (or stay
// UTF-8 where code page 932 cannot be converted; see Utf8ToCp932).
std::string EncodeTextForDisk(std::string_view utf8);

enum class DiskEncoding {
  Cp932,        // a character code page 932 cannot hold becomes a question mark
  Utf8,         // with a byte-order mark, by which the reader knows it
  Cp932OrUtf8,  // code page 932 when it holds every character, else UTF-8 with a byte-order mark
};

// Writes the whole text, with CR LF, through a temporary file and a rename. A failure leaves the
// file untouched; without a converter for code page 932 a write that needs one fails with EILSEQ.
WriteOutcome WriteTextFile(const std::string& path, std::string_view utf8, FileAccess access = FileAccess::Keep,
                           DiskEncoding encoding = DiskEncoding::Cp932);

// A list the program keeps in `folder` for itself, one entry a line: written whole and owner-only,
// and the folder synced after it, so that the list lasts through a power cut. An empty list leaves
// no file (and is no failure in a folder that takes no write while it has none).
WriteOutcome SaveListFile(const std::string& folder, const std::string& path, std::string_view utf8);

// Hands each line of a list SaveListFile wrote to `take`, with its line feed; a line longer than
// `maxUnits` UTF-16 units comes in pieces, which no entry's parse takes. Nothing when there is no file.
void ReadListFile(const std::string& path, std::size_t maxUnits, const std::function<void(const std::string&)>& take);

// True for a file that starts with a UTF-8 byte-order mark.
bool IsUtf8TextFile(const std::string& path);

}  // namespace yosmera

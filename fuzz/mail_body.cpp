// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as an appointment's body: the first byte picks check or expand mode. A failure
// must leave the body as it was, and an expanded body must fit its capacity.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/Utf16Text.h"
#include "mail/MailBody.h"
#include "support/TempFolder.h"

namespace {

using yosmera::test::WriteFileBytes;

// Marks name files relative to the current folder: this one holds a few for them to find.
void EnterFileFolder() {
  static const yosmera::test::TempFolder folder;
  static const bool entered = [] {
    WriteFileBytes(folder.File("a"), "\x8d\x73\x31\r\n\x8d\x73\x32\r\n");  // two lines in code page 932
    WriteFileBytes(folder.File("b"), std::string("\0\x01\x02", 3));
    std::string many;
    for (int i = 0; i < 300; ++i) many += "line\r\n";
    WriteFileBytes(folder.File("c"), many);
    return ::chdir(folder.Path().c_str()) == 0;
  }();
  if (!entered) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  EnterFileFolder();
  const bool checkOnly = (data[0] & 1) != 0;
  const std::string original(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string body = original;
  std::vector<std::string> attachments;
  const std::optional<yosmera::BodyMarkError> error = yosmera::ExpandMailBody(body, attachments, checkOnly);
  if ((error || checkOnly) && body != original) std::abort();
  if (error && error->text.empty()) std::abort();
  if (yosmera::Utf16Length(body) >= yosmera::kBodyCapacity && body != original) std::abort();
  return 0;
}

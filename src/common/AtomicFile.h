// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file writes go to a temporary file in the same folder that is renamed over the old file,
// so a crash or a full disk leaves either the old file or the new one, never half of one.
#include <string>
#include <string_view>

#include "common/WriteOutcome.h"

namespace yosmera {

enum class FileAccess {
  Keep,       // an existing file keeps its permissions; a new one gets 0644 less the umask
  OwnerOnly,  // 0600, for files that can hold mail contents or settings
};

// The temporary file is "<path>.yosmera-" and six random letters or digits, a name no other
// program uses, so that one left by a crash can be told from the user's own files.
WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Keep);

// Makes the renames and removals done in `folder` last through a power cut: without this the
// folder can come back from one with the old name pointing at the old file.
WriteOutcome SyncFolder(const std::string& folder);

// Removes the temporary files that writes into `folder` left behind when the program ended before
// their rename: regular files of this user with such a name. Links, folders, other users' files
// and every other name stay. The number removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

}  // namespace yosmera

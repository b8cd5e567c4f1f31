// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a write to the disk came to: done, or the system's error number of the step that failed, so
// that whoever reports the failure can say why. It has no conversion to bool: a caller asks Ok().
#include <string>

namespace yosmera {

class [[nodiscard]] WriteOutcome {
 public:
  static WriteOutcome Done() { return WriteOutcome(0); }
  // `error` is an errno value; 0 (a failure the system did not explain) counts as EIO.
  static WriteOutcome Failed(int error);

  bool Ok() const { return error_ == 0; }
  int Error() const { return error_; }
  // The system's text for the error ("No space left on device"); empty when done.
  std::string Reason() const;

 private:
  explicit WriteOutcome(int error) : error_(error) {}
  int error_;
};

}  // namespace yosmera

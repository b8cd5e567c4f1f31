// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test server written in Python, running for the life of this object: it says "READY ..." on its
// output once it serves and stops when its input closes.
#include <string>
#include <vector>

namespace yosmera::test {

class ScriptServer {
 public:
  explicit ScriptServer(const std::vector<std::string>& command);
  ~ScriptServer();
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  // The words after "READY"; empty when the server did not start.
  const std::vector<std::string>& Ready() const { return ready_; }
  // Stops it now and waits for it.
  void Stop();

 private:
  int pid_ = -1;
  int input_ = -1;
  std::vector<std::string> ready_;
};

}  // namespace yosmera::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "support/PipeLine.h"

extern char** environ;

namespace yosmera::test {

ScriptServer::ScriptServer(const std::vector<std::string>& command) {
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipes";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  input_ = input[1];
  const std::optional<std::string> line = ReadPipeLine(output[0]);
  close(output[0]);
  std::istringstream words(line.value_or(""));
  std::string word;
  words >> word;
  if (word == "READY") {
    while (words >> word) ready_.push_back(word);
  }
  if (ready_.empty()) ADD_FAILURE() << command.at(1) << " did not start: " << line.value_or("");
}

ScriptServer::~ScriptServer() { Stop(); }

void ScriptServer::Stop() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace yosmera::test

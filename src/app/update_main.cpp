// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-update [VALUE]: tells the running copy to re-read its schedule file.
#include <string>

#include "cli/CommandLine.h"
#include "platform/linux/LocalSocketUpdate.h"
#include "platform/linux/RuntimePaths.h"
#include "tools/UpdateValue.h"

namespace {

// Ends with status 1 when no copy runs, as scripts may test for, and 3 when one may run but did
// not take the message.
constexpr int kNotRunningStatus = 1;
constexpr int kNotDeliveredStatus = 3;

int Report(const yosmera::ProgramConsole& console, yosmera::Delivery result, const std::string& socketPath) {
  switch (result) {
    case yosmera::Delivery::Delivered: return 0;
    case yosmera::Delivery::NothingListens:
      console.Complain("Yosmera が起動していないため、更新を通知できません。");
      return kNotRunningStatus;
    case yosmera::Delivery::NoAnswer:
      console.Complain("Yosmera が応答しないため、更新を通知できません。");
      return kNotDeliveredStatus;
    case yosmera::Delivery::SocketUnusable: break;
  }
  console.Complain(socketPath.empty()
                       ? std::string("通知用のソケットを置くフォルダーがないため、更新を通知できません。")
                       : "通知用のソケット " + socketPath + " に接続できないため、更新を通知できません。");
  return kNotDeliveredStatus;
}

}  // namespace

int main(int argc, char** argv) {
  const yosmera::ProgramConsole console("yosmera-update", yosmera::kUpdateUsage);
  const auto parsed = yosmera::ParseUpdateArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;

  const std::string socketPath = yosmera::RuntimeFilePath(yosmera::kUpdateSocketName);
  return Report(console, yosmera::SendUpdateMessage(socketPath, std::get<std::uint32_t>(parsed)), socketPath);
}

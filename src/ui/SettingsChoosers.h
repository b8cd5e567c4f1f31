// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file and folder choosers of the base settings dialog. The desktop's come from Qt; tests
// stand in for them, so no test waits on a modal chooser.
#include <optional>
#include <string>

class QWidget;

namespace yosmera {

class SettingsChoosers {
 public:
  virtual ~SettingsChoosers() = default;
  // An existing schedule file, starting in `folder`; nothing when cancelled.
  virtual std::optional<std::string> ChooseScheduleFile(QWidget* parent, const std::string& folder) = 0;
  // A folder, starting at `start`; nothing when cancelled.
  virtual std::optional<std::string> ChooseFolder(QWidget* parent, const std::string& title,
                                                  const std::string& start) = 0;
};

class QtSettingsChoosers final : public SettingsChoosers {
 public:
  std::optional<std::string> ChooseScheduleFile(QWidget* parent, const std::string& folder) override;
  std::optional<std::string> ChooseFolder(QWidget* parent, const std::string& title, const std::string& start) override;
};

}  // namespace yosmera

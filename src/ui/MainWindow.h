// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a splash for the first seconds, then the button menu panel with the five top
// buttons, the start/stop button, the three status labels and the sub-button slots (or the panel
// picture while no top button is chosen). Closing it only hides it; without a notification area
// it minimises instead and offers the tray menu's commands itself.
#include <QWidget>
#include <array>
#include <functional>

#include "views/PanelMenu.h"
#include "views/StatusColours.h"

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace yosmera {

class MainWindow final : public QWidget, private PanelControls {
 public:
  struct Handlers {
    std::function<void(PanelCommand)> command;  // a sub-button
    std::function<void()> startStop;
    std::function<void()> quickDisplay;  // the quick display button, offered without a tray
  };
  explicit MainWindow(Handlers handlers);

  // The splash ends: the panel's buttons and labels replace the title and copyright lines.
  void EndSplash();
  void SetRunState(const QString& label, const QString& caption);
  void SetMailState(const QString& label);
  void SetDataState(const QString& label);
  void SetStatusColours(const PanelStatusColours& colours);
  // Without a notification area the window stays reachable: its close box minimises, and the
  // commands of the tray menu `trayMenu` and a quick display button are buttons of the window.
  void SetTrayAvailable(bool available, QMenu* trayMenu);
  // The line of first steps, each a button into its command, above the panel's picture.
  void ShowFirstSteps(bool show);
  bool FirstStepsShown() const;
  bool TrayAvailable() const { return trayAvailable_; }

  // A top button (kTopMenuFile..kTopMenuHelp), or kTopMenuNone for the picture.
  void SelectTopMenu(std::uint16_t index);
  void PressSlot(int slot);
  const PanelMenu& Menu() const { return menu_; }
  bool PictureShown() const;
  QString SlotCaption(int slot) const;
  bool SlotVisible(int slot) const;
  QString StatusText(int label) const;   // 0 run, 1 mail, 2 data
  QColor StatusColour(int label) const;  // the label's background

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void SetSlotText(int slot, const std::string& caption, const std::string& description) override;
  void ShowSlot(int slot, bool show) override;
  void RepaintNow() override;

  QWidget* BuildSplash();
  QWidget* BuildPanelButtons();
  QWidget* BuildSlots();
  void BuildTrayCommandButtons(QMenu& trayMenu);
  QWidget* BuildFirstSteps();
  void ShowAbout();

  Handlers handlers_;
  PanelMenu menu_{*this};
  bool trayAvailable_ = true;
  QMenu* trayMenu_ = nullptr;
  QWidget* splashLines_ = nullptr;
  QWidget* panelButtons_ = nullptr;
  QPushButton* startStop_ = nullptr;
  QPushButton* quickDisplay_ = nullptr;
  QWidget* trayCommands_ = nullptr;  // the tray menu's commands, shown without a tray
  QWidget* firstSteps_ = nullptr;
  std::array<QLabel*, 3> status_{};
  QStackedWidget* pictureOrSlots_ = nullptr;
  std::array<QPushButton*, kPanelSlotCount> slotButtons_{};
  std::array<QLabel*, kPanelSlotCount> slotLabels_{};
};

// The About box: the program's icon, name and version, the Qt version, the licence and the
// project's address.
void ShowAboutBox(QWidget* parent);

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsDialogs.h"

#include "ui/BaseSettingsDialog.h"
#include "ui/MailSettingsDialog.h"
#include "ui/NoticeSettingsDialog.h"
#include "ui/WindowModal.h"
#include "views/settings/SettingsOutcome.h"

namespace yosmera {

// Each launcher fills its dialog's form from the controller's current settings and runs it
// window-modal, returning on anything but Accepted. On OK it applies the form to a fresh copy of
// the settings and passes that to Save, which tells the user when the store is refused. The base
// launcher also switches start at login, but only when the choice differs from the state read
// before the dialog opened.
void SettingsDialogs::OpenBaseSettings(Controller& controller, QWidget* parent) {
  const auto writeLog = LogTo(controller);
  // Read once, before the dialog: it seeds the form and is what the user's choice is compared with
  // afterwards.
  const bool startsAtLogin = services_.loginStart.IsEnabled();
  BaseSettingsDialog dialog(parent, BaseFormFromSettings(controller.CurrentSettings().base, startsAtLogin),
                            {services_.prompter, services_.choosers, writeLog});
  if (RunWindowModal(dialog) != QDialog::Accepted) return;
  const BaseSettingsForm form = dialog.Form();
  // Read again after the dialog closed, so only the base section is replaced and every other
  // section is what the controller holds at that moment.
  Settings edited = controller.CurrentSettings();
  ApplyBaseForm(form, edited.base);
  Save(controller, {.base = true}, edited);
  // Runs after the settings were stored, so a failed switch is logged and shown but the stored
  // settings stay as saved.
  if (form.startAtLogin != startsAtLogin && !services_.loginStart.SetEnabled(form.startAtLogin)) {
    controller.WriteLog(kStartAtLoginNotSetLine);
    services_.prompter.ShowMessage(kStartAtLoginNotSet);
  }
}

void SettingsDialogs::OpenMailSettings(Controller& controller, QWidget* parent) {
  const auto writeLog = LogTo(controller);
  // Besides the form, the dialog gets the unedited mail settings and three callbacks that start,
  // poll and cancel a test mail through the controller.
  MailSettingsDialog dialog(parent, MailFormFromSettings(controller.CurrentSettings().mail),
                            {services_.prompter, writeLog, controller.CurrentSettings().mail,
                             [&controller](const MailSettings& edited) { return controller.StartTestMail(edited); },
                             [&controller] { return controller.PollTestMail(); },
                             [&controller] { controller.CancelTestMail(); }});
  if (RunWindowModal(dialog) != QDialog::Accepted) return;
  Settings edited = controller.CurrentSettings();
  ApplyMailForm(dialog.Form(), edited.mail);
  Save(controller, {.mail = true}, edited);
}

void SettingsDialogs::OpenNoticeSettings(Controller& controller, QWidget* parent) {
  const auto writeLog = LogTo(controller);
  NoticeSettingsDialog dialog(parent, NoticeFormFromSettings(controller.CurrentSettings().notice),
                              {services_.prompter, writeLog});
  if (RunWindowModal(dialog) != QDialog::Accepted) return;
  Settings edited = controller.CurrentSettings();
  ApplyNoticeForm(dialog.Form(), edited.notice);
  Save(controller, {.base = true, .mail = true}, edited);
}

void SettingsDialogs::Save(Controller& controller, SettingsSections sections, const Settings& edited) {
  if (!controller.SaveSettings(sections, edited)) services_.prompter.ShowMessage(kSettingsNotSaved);
}

std::function<void(const std::string&)> SettingsDialogs::LogTo(Controller& controller) {
  // The controller is captured by reference, so the function only works while the controller
  // lives; each dialog here is a local and ends first.
  return [&controller](const std::string& line) { controller.WriteLog(line); };
}

}  // namespace yosmera

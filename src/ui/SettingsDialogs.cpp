#include "ui/SettingsDialogs.h"

#include "ui/BaseSettingsDialog.h"
#include "ui/MailSettingsDialog.h"
#include "ui/NoticeSettingsDialog.h"
#include "views/settings/SettingsOutcome.h"

namespace yosmera {

void SettingsDialogs::OpenBaseSettings(Controller& controller, QWidget* parent) {
  const auto writeLog = [&controller](const std::string& line) { controller.WriteLog(line); };
  BaseSettingsDialog dialog(parent, BaseFormFromSettings(controller.CurrentSettings().base, false),
                            {services_.prompter, services_.choosers, writeLog});
  if (dialog.exec() != kSettingsConfirmed) return;
  Settings edited = controller.CurrentSettings();
  ApplyBaseForm(dialog.Form(), edited.base);
  Save(controller, kSaveBase, edited);
}

void SettingsDialogs::OpenMailSettings(Controller& controller, QWidget* parent) {
  const auto writeLog = [&controller](const std::string& line) { controller.WriteLog(line); };
  MailSettingsDialog dialog(parent, MailFormFromSettings(controller.CurrentSettings().mail),
                            {services_.prompter, writeLog, controller.CurrentSettings(),
                             {services_.testMailLauncher, services_.clock, controller.MailHostPath()}});
  if (dialog.exec() != kSettingsConfirmed) return;
  Settings edited = controller.CurrentSettings();
  ApplyMailForm(dialog.Form(), edited.mail);
  Save(controller, kSaveMail, edited);
}

void SettingsDialogs::OpenNoticeSettings(Controller& controller, QWidget* parent) {
  const auto writeLog = [&controller](const std::string& line) { controller.WriteLog(line); };
  NoticeSettingsDialog dialog(parent, NoticeFormFromSettings(controller.CurrentSettings().notice),
                              {services_.prompter, writeLog});
  if (dialog.exec() != kSettingsConfirmed) return;
  Settings edited = controller.CurrentSettings();
  ApplyNoticeForm(dialog.Form(), edited.notice);
  Save(controller, kSaveBase | kSaveMail, edited);
}

void SettingsDialogs::Save(Controller& controller, int sectionMask, const Settings& edited) {
  if (!controller.SaveSettings(sectionMask, edited)) services_.prompter.ShowMessage(kSettingsNotSaved);
}

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/MailSettingsModel.h"

#include "common/UiText.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

constexpr std::int32_t kHighestPort = 65535;

std::string WithoutCarriageReturns(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace

MailSettingsForm MailFormFromSettings(const MailSettings& settings) {
  MailSettingsForm form;
  form.senderName = settings.SenderName;
  form.fromAddress = settings.FromAddress;
  // The mail goes through the server for every value but 0.
  form.useSmtpServer = settings.UseSmtpServer != 0;
  form.smtpServer = settings.SmtpServer;
  form.port = FormNumberText(settings.SmtpServerPort);
  form.smtpLogin = IsOn(settings.SmtpLogin);
  form.smtpUser = settings.SmtpUser;
  form.smtpPass = settings.SmtpPass;
  form.signature = settings.Signature;
  return form;
}

std::optional<FormError<MailField>> ValidateMailForm(const MailSettingsForm& form) {
  const std::optional<std::int32_t> port = ParseFormInteger(form.port);
  if (!port || *port < 0 || *port > kHighestPort) {
    return FormError<MailField>{MailField::Port,
                                UiText("送信ポート番号には 0 から 65535 までの整数を入力してください。")};
  }
  return std::nullopt;
}

void ApplyMailForm(const MailSettingsForm& form, MailSettings& settings) {
  settings.SenderName = form.senderName;
  settings.FromAddress = form.fromAddress;
  settings.UseSmtpServer = FlagValue(form.useSmtpServer);
  settings.SmtpLogin = FlagValue(form.smtpLogin);
  settings.SmtpServer = form.smtpServer;
  settings.SmtpServerPort = ParseFormInteger(form.port).value_or(settings.SmtpServerPort);
  settings.SmtpUser = CutToCapacity(form.smtpUser, kAccountCapacity);
  settings.SmtpPass = CutToCapacity(form.smtpPass, kAccountCapacity);
  settings.Signature = WithoutCarriageReturns(form.signature);
}

SmtpControlStates SmtpControlsFor(bool useSmtpServer, bool attestation) {
  return {useSmtpServer, useSmtpServer && attestation};
}

}  // namespace yosmera

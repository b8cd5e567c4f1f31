// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailerHandOff.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "mail/AppointmentSubject.h"
#include "mail/MailBody.h"

namespace yosmera {
namespace {

// The record's list first, then the setting's; either alone when the other is empty.
std::string CombinedAddresses(const std::string& own, const std::string& setting) {
  // Own "a@x" and setting "b@y" give "a@x;b@y". When one side is empty, the other is only cut to
  // kAddressCapacity.
  if (own.empty() || setting.empty()) {
    return CutToCapacity(own.empty() ? setting : own, kAddressCapacity);
  }
  return FormatText(kAddressCapacity, "%s;%s", own.c_str(), setting.c_str());
}

// An appointment marked individual gets only its own recipients; otherwise the settings' list is
// appended.
std::string Recipients(bool individual, const std::string& own, const std::string& setting) {
  return individual ? CutToCapacity(own, kAddressCapacity) : CombinedAddresses(own, setting);
}

// The addresses of a list, without the blanks around them and without empty entries.
std::vector<std::string_view> SplitAddresses(std::string_view list) {
  // Both ';' and ',' separate entries, so " a@x ; ,b@y" yields a@x and b@y. The loop runs while
  // start <= size so the piece after the last separator is still examined. An empty list yields no
  // addresses.
  std::vector<std::string_view> addresses;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find_first_of(";,", start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view address = list.substr(start, end - start);
    const std::size_t first = address.find_first_not_of(" \t");
    // An entry made only of blanks has no first non-blank character and is dropped.
    if (first != std::string_view::npos) {
      address = address.substr(first, address.find_last_not_of(" \t") - first + 1);
      addresses.push_back(address);
    }
    start = end + 1;
  }
  return addresses;
}

// These are the unreserved characters of URI syntax, which never need escaping.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Bytes of the UTF-8 character at `at`.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte alone decides the length, and a continuation or stray byte counts as one. The
  // count is cut to what remains, so a truncated sequence at the end is never read past.
  const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(bytes, text.size() - at);
}

// Builds the URL up to its capacity, one whole piece at a time: once a piece does not fit, the URL
// ends there, so neither an escape nor a character is ever split.
class UrlWriter {
 public:
  void Append(std::string_view piece) {
    // One unit is kept for the terminator. Once a piece is refused, every later piece is refused
    // too, even a shorter one, so the URL has no gaps. For example, at 25597 characters a
    // 6-character escape sets full_.
    if (full_ || url_.size() + piece.size() > kMailtoUrlCapacity - 1) {
      full_ = true;
      return;
    }
    url_ += piece;
  }

  // Every character but the unreserved ones and `kept` is percent-encoded as UTF-8.
  void AppendEncoded(std::string_view text, std::string_view kept = "") {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string piece;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t bytes = CharacterBytes(text, at);
      const char c = text[at];
      piece.clear();
      // A line feed is sent as an encoded CR LF pair.
      if (c == '\n') {
        piece = "%0D%0A";
      } else if (bytes == 1 && (IsUnreserved(c) || kept.find(c) != std::string_view::npos)) {
        piece = c;
      } else {
        // Each byte of the character is escaped, so C3 A9 becomes %C3%A9. The whole escape goes to
        // Append as one piece, so it is never split.
        for (std::size_t i = at; i < at + bytes; ++i) {
          const auto byte = static_cast<unsigned char>(text[i]);
          piece += '%';
          piece += kHex[byte >> 4];
          piece += kHex[byte & 0x0F];
        }
      }
      Append(piece);
      at += bytes;
    }
  }

  // Mail programs split a field's addresses at commas only.
  void AppendAddresses(const std::vector<std::string_view>& addresses) {
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      if (i > 0) Append(",");
      // The at sign stays plain only inside addresses; in the subject and body it is escaped.
      AppendEncoded(addresses[i], "@");
    }
  }

  // Moves the URL out, leaving the writer's string empty.
  std::string Take() { return std::move(url_); }

 private:
  std::string url_;
  bool full_ = false;
};

// The failures of opening that have a message of their own; each message ends with a blank.
const char* OpenFailureMessage(UrlOpenResult result) {
  // Opened, and any value without its own message, ends in nullptr, which HandOffToMailer takes to
  // mean no prompt.
  switch (result) {
    case UrlOpenResult::Opened: break;
    case UrlOpenResult::NoHandler:
      return "指定されたファイル拡張子に関連付けられたアプリケーションがありません。\n"
             "印刷可能ではないファイルを印刷しようとした場合も、\nこのエラーが返ります。 ";
    case UrlOpenResult::HandlerFailed: return "ファイル名の関連付けが不完全または無効です。 ";
  }
  return nullptr;
}

}  // namespace

std::optional<BodyMarkError> ComposeMailerDraft(const ScheduleRecord& r, const Settings& settings, MailerDraft& draft) {
  const NoticeSettings& notice = settings.notice;
  const std::string endTime = EndTimeText(r);
  // The stored month counts from 0 and the year from 1900, as the arithmetic here and in the
  // format shows.
  const int month = r.Start.month + 1;

  draft.subject = AppointmentSubject(r, notice);

  std::string body = r.Body;
  // Cleared so that a reused draft keeps no earlier attachments. ExpandMailBody then fills it
  // while rewriting the body.
  draft.attachments.clear();
  // On a mark error the draft is left half made: the subject is set, but the text and recipients
  // are not.
  if (std::optional<BodyMarkError> error = ExpandMailBody(body, draft.attachments, false)) return error;
  const char* signature = settings.mail.Signature.c_str();
  // With BodyWithStart 1, the first line gives the start date and time, a dash and the end time.
  // Body and signature each end in LF, and the whole text is cut to kBodyCapacity.
  draft.text = notice.BodyWithStart == 1 ? FormatText(kBodyCapacity, "%04d/%02d/%02d %02d:%02d-%s\n%s\n%s\n",
                                                      r.Start.year + 1900, month, r.Start.monthDay, r.Start.hour,
                                                      r.Start.minute, endTime.c_str(), body.c_str(), signature)
                                         : FormatText(kBodyCapacity, "%s\n%s\n", body.c_str(), signature);

  const bool individual = (r.Options & OptIndividual) != 0;
  draft.to = Recipients(individual, r.To, notice.ToAddress);
  draft.cc = Recipients(individual, r.Cc, notice.CcAddress);
  draft.bcc = Recipients(individual, r.Bcc, notice.BccAddress);
  return std::nullopt;
}

std::string BuildMailtoUrl(const MailerDraft& draft) {
  UrlWriter url;
  url.Append("mailto:");
  url.AppendAddresses(SplitAddresses(draft.to));
  // The '?' is written even when nothing follows it, and the cc and bcc parts each end in '&'.
  // This way the subject always comes after a separator.
  url.Append("?");
  const std::vector<std::string_view> cc = SplitAddresses(draft.cc);
  if (!cc.empty()) {
    url.Append("cc=");
    url.AppendAddresses(cc);
    url.Append("&");
  }
  const std::vector<std::string_view> bcc = SplitAddresses(draft.bcc);
  if (!bcc.empty()) {
    url.Append("bcc=");
    url.AppendAddresses(bcc);
    url.Append("&");
  }
  // Subject and body are always present, with the body last, so a URL cut at its capacity loses
  // the end of the body first.
  url.Append("subject=");
  url.AppendEncoded(draft.subject);
  url.Append("&body=");
  url.AppendEncoded(draft.text);
  return url.Take();
}

HandOffResult HandOffToMailer(const ScheduleRecord& record, const Settings& settings, Prompter& prompter,
                              UrlOpener& opener, Clipboard& clipboard) {
  MailerDraft draft;
  if (const std::optional<BodyMarkError> error = ComposeMailerDraft(record, settings, draft)) {
    prompter.ShowMessage(error->text);
    return HandOffResult::BodyError;
  }
  // Built before any prompt, so the same URL is the one opened and, on failure, the one copied.
  const std::string url = BuildMailtoUrl(draft);
  if (!draft.attachments.empty()) {
    std::string names;
    for (const std::string& name : draft.attachments) names += name + "\n";
    // A mailto: URL cannot carry files, so the user is told which files to attach.
    prompter.ShowMessage("添付ファイル、\n" + names + "を手動で指定して下さい。");
  }
  const UrlOpenResult opened = opener.Open(url);
  if (opened == UrlOpenResult::Opened) return HandOffResult::Opened;
  // Only failures that have a message offer the copy. The hint about length is added once the URL
  // reaches kLongMailtoUrl characters.
  if (const char* message = OpenFailureMessage(opened)) {
    std::string text = message;
    if (url.size() >= kLongMailtoUrl) text += "\n\nメールの文字数が多すぎる場合があります。";
    // The mail is not lost: the user can paste it where mail is written.
    text += "\n\nメールの内容(mailto: URL)をクリップボードにコピーしますか？";
    // The URL is copied only when the user agrees; the result is OpenFailed either way.
    if (prompter.AskOkCancel(text)) clipboard.SetText(url);
  }
  return HandOffResult::OpenFailed;
}

}  // namespace yosmera

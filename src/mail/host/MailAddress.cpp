// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/host/MailAddress.h"

namespace yosmera {
namespace {

std::string_view Trim(std::string_view text) {
  // An all-blank text gives an empty view instead of reaching substr with npos.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Printable ASCII without blanks and without the characters that delimit addresses, so that an
// address can neither break a header nor smuggle a command into the SMTP dialogue.
bool IsUsableAddress(std::string_view address) {
  if (address.empty()) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
    if (std::string_view("<>()[],;:\\\"").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string DisplayName(std::string_view text) {
  text = Trim(text);
  // One pair of surrounding quotes is removed, then line breaks are flattened and the result is
  // trimmed again. For example, a quoted "Sales LF Desk" gives "Sales Desk".
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(Trim(OneLine(text)));
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The CR of a CR LF pair is skipped so the pair becomes one blank: "a CR LF b" gives "a b".
    // Bytes from 0x80 up are kept.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n' || c == '\t') {
      out += ' ';
    } else if (c >= 0x20 && c != 0x7F) {
      out += text[i];
    }
  }
  return out;
}

std::optional<Mailbox> ParseMailbox(std::string_view text) {
  text = Trim(text);
  Mailbox mailbox;
  // The last '<' is used, and only blanks may follow its '>': "Desk <d@x> y" gives nothing.
  // Without '<' the whole text is the address, so "Desk d@x" fails on its blank.
  const std::size_t open = text.rfind('<');
  if (open != std::string_view::npos) {
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos || !Trim(text.substr(close + 1)).empty()) {
      return std::nullopt;
    }
    mailbox.displayName = DisplayName(text.substr(0, open));
    mailbox.address = std::string(Trim(text.substr(open + 1, close - open - 1)));
  } else {
    mailbox.address = std::string(text);
  }
  if (!IsUsableAddress(mailbox.address)) return std::nullopt;
  return mailbox;
}

std::optional<std::vector<Mailbox>> ParseAddressList(std::string_view text, std::string& badEntry) {
  std::vector<Mailbox> list;
  bool quoted = false;
  bool angled = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // A ',' stands in past the end so that the last entry is handled like the others.
    const char c = i < text.size() ? text[i] : ',';
    if (c == '"' && !angled) quoted = !quoted;
    if (c == '<' && !quoted) angled = true;
    if (c == '>' && !quoted) angled = false;
    if ((c != ',' && c != ';') || ((quoted || angled) && i < text.size())) continue;
    const std::string_view entry = Trim(text.substr(start, i - start));
    start = i + 1;
    // Empty entries are skipped, so ";;" gives an empty list rather than nothing.
    if (entry.empty()) continue;
    std::optional<Mailbox> mailbox = ParseMailbox(entry);
    if (!mailbox) {
      badEntry = OneLine(entry);
      return std::nullopt;
    }
    list.push_back(*std::move(mailbox));
  }
  return list;
}

}  // namespace yosmera

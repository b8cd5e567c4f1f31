// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/host/MailScriptReader.h"

#include <cctype>

#include "mail/MailScript.h"

namespace yosmera {
namespace {

// Walks one statement. Keywords compare without regard to case, as the script language does.
class Statement {
 public:
  explicit Statement(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }
  // Takes the word when it comes next and is not followed by more of a name.
  bool Take(std::string_view word) {
    // Case is ignored, so Take("vbCrLf") also matches the VbCrLf that EscapeScriptText writes.
    SkipBlanks();
    if (text_.size() - pos_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) !=
          std::tolower(static_cast<unsigned char>(word[i]))) {
        return false;
      }
    }
    const std::size_t end = pos_ + word.size();
    // The boundary check applies only to words that end in a name character. So Take("Send")
    // refuses "SendX", while Take("&") and Take("(") need no blank after them.
    if (IsNameChar(word.back()) && end < text_.size() && IsNameChar(text_[end])) return false;
    pos_ = end;
    return true;
  }
  // A string literal with doubled quotes inside.
  std::optional<std::string> TakeString() {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '"') return std::nullopt;
    std::string value;
    // The literal "a""b" gives a"b. An unclosed literal gives nothing and leaves the position
    // where it was.
    for (std::size_t i = pos_ + 1; i < text_.size(); ++i) {
      if (text_[i] != '"') {
        value += text_[i];
      } else if (i + 1 < text_.size() && text_[i + 1] == '"') {
        value += '"';
        ++i;
      } else {
        pos_ = i + 1;
        return value;
      }
    }
    return std::nullopt;
  }
  // Literals, whole numbers and the CR LF constant joined by "&".
  std::optional<std::string> TakeExpression() {
    std::string value;
    do {
      // A literal is tried before the constant and before a number, and any other element fails
      // the whole expression. For example, "x" & VbCrLf & "y" gives x, CR LF, y.
      if (std::optional<std::string> literal = TakeString()) {
        value += *literal;
      } else if (Take("vbCrLf")) {
        value += "\r\n";
      } else if (std::optional<std::string> number = TakeNumber()) {
        value += *number;
      } else {
        return std::nullopt;
      }
    } while (Take("&"));
    return value;
  }

 private:
  static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
  std::optional<std::string> TakeNumber() {
    SkipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) != 0) {
      ++pos_;
    }
    // Digits followed by a name character, as in 25x, are not a number. The position goes back so
    // that nothing appears taken.
    if (pos_ == start || (pos_ < text_.size() && IsNameChar(text_[pos_]))) {
      pos_ = start;
      return std::nullopt;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Reader {
  explicit Reader(MailScript& target) : script(target) {}

  MailScript& script;
  bool created = false;
  // Items wait here until an Update statement; a later item with the same name replaces an earlier
  // one.
  std::map<std::string, std::string> pendingConfiguration;

  // Returns the script field that a statement assigns; a later assignment to the same field
  // overwrites the earlier one.
  std::optional<std::string>* Field(Statement& s) {
    if (s.Take("From")) return &script.From;
    if (s.Take("To")) return &script.To;
    if (s.Take("Cc")) return &script.Cc;
    if (s.Take("Bcc")) return &script.Bcc;
    if (s.Take("Subject")) return &script.Subject;
    if (s.Take("TextBody")) return &script.TextBody;
    return nullptr;
  }

  bool ConfigurationItem(Statement& s) {
    if (!s.Take("Item") || !s.Take("(")) return false;
    const std::optional<std::string> name = s.TakeString();
    if (!name || !s.Take(")") || !s.Take("=")) return false;
    const std::optional<std::string> value = s.TakeExpression();
    if (!value || !s.AtEnd()) return false;
    // Names outside the namespace are accepted but dropped. The stored key is the part after the
    // namespace, such as smtpserver.
    if (name->compare(0, kMailConfigurationNamespace.size(), kMailConfigurationNamespace) == 0) {
      pendingConfiguration[name->substr(kMailConfigurationNamespace.size())] = *value;
    }
    return true;
  }

  bool Run(std::string_view text) {
    Statement s(text);
    // A blank statement is accepted anywhere, even after Send.
    if (s.AtEnd()) return true;
    if (script.Sent) return false;
    // The first non-blank statement must be exactly the CreateObject line. The comparison with the
    // optional is false when no literal was found.
    if (!created) {
      created = s.Take("Set") && s.Take("sMail") && s.Take("=") && s.Take("CreateObject") && s.Take("(") &&
                s.TakeString() == "CDO.Message" && s.Take(")") && s.AtEnd();
      return created;
    }
    if (!s.Take("sMail") || !s.Take(".")) return false;
    if (std::optional<std::string>* field = Field(s)) {
      if (!s.Take("=")) return false;
      *field = s.TakeExpression();
      return field->has_value() && s.AtEnd();
    }
    if (s.Take("AddAttachment")) {
      const std::optional<std::string> name = s.TakeExpression();
      if (!name || !s.AtEnd()) return false;
      script.Attachments.push_back(*name);
      return true;
    }
    if (s.Take("Configuration")) {
      if (!s.Take(".") || !s.Take("Fields") || !s.Take(".")) return false;
      if (s.Take("Update")) {
        // Copies the pending items into the script; items with no later Update never reach it.
        for (const auto& [name, value] : pendingConfiguration) script.Configuration[name] = value;
        return s.AtEnd();
      }
      return ConfigurationItem(s);
    }
    // Sent marks the end, so every later non-blank statement is refused.
    if (s.Take("Send")) {
      script.Sent = true;
      return s.AtEnd();
    }
    return false;
  }
};

std::string_view WithoutLineEnd(std::string_view line) {
  // Drops the CR of a CR LF line end so that both kinds of line end read the same.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A line that ends in a blank and an underscore continues on the next line.
bool Continues(std::string_view line) {
  return line.size() >= 2 && line.back() == '_' && (line[line.size() - 2] == ' ' || line[line.size() - 2] == '\t');
}

}  // namespace

// Returns the first physical line, counting from 1, of the statement that failed, or nothing when
// every statement was read. Whether Send came is left to script.Sent.
std::optional<int> ReadMailScript(std::string_view text, MailScript& script) {
  Reader reader(script);
  int lineNumber = 0;
  while (!text.empty()) {
    const int firstLine = lineNumber + 1;
    std::string statement;
    for (;;) {
      const std::size_t end = text.find('\n');
      std::string_view line = WithoutLineEnd(text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNumber;
      // A continued last line keeps its underscore, since there is nothing to join it to.
      if (!Continues(line) || text.empty()) {
        statement += line;
        break;
      }
      // Only the underscore is removed; the blank before it stays and separates the joined parts.
      line.remove_suffix(1);
      statement += line;
    }
    const std::size_t first = statement.find_first_not_of(" \t");
    // A statement whose first non-blank character is an apostrophe is skipped, together with all
    // its continued lines.
    if (first != std::string::npos && statement[first] == '\'') continue;  // a comment
    if (!reader.Run(statement)) return firstLine;
  }
  return std::nullopt;
}

}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Cp932.h"

#include <utility>

#include "common/IconvConverter.h"

namespace yosmera {
namespace {

// A function-local static, so SetCp932EncodingName can change it. Each converter uses the name in
// force when it is constructed.
std::string& EncodingName() {
  static std::string name = "CP932";
  return name;
}

// Length from the lead byte. A continuation byte or an invalid lead counts as 1, so a bad byte is
// skipped alone.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

bool Cp932Available() {
  // Both directions are opened and closed at once, just to test that iconv knows them.
  return IconvConverter("UTF-8", EncodingName().c_str()).Ok() && IconvConverter(EncodingName().c_str(), "UTF-8").Ok();
}

Cp932Decoder::Cp932Decoder() : converter_("UTF-8", EncodingName().c_str()) {}

bool Cp932Decoder::Decode(std::string_view cp932, std::string& utf8) {
  utf8.clear();
  return converter_.Convert(cp932, utf8);
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  std::string utf8;
  // Room guessed at one and a half times the input; the string still grows if that is short.
  utf8.reserve(cp932.size() * 3 / 2);
  if (!Cp932Decoder().Decode(cp932, utf8)) return std::nullopt;
  return utf8;
}

std::optional<Cp932Form> Utf8ToCp932Form(std::string_view utf8) {
  IconvConverter converter(EncodingName().c_str(), "UTF-8");
  if (!converter.Ok()) return std::nullopt;
  Cp932Form form;
  form.bytes.reserve(utf8.size());
  // Each failure leaves `utf8` at the offending sequence. One '?' replaces that sequence and
  // conversion resumes after it, so the loop always reaches the end.
  while (!converter.Convert(utf8, form.bytes)) {
    form.bytes.push_back('?');
    form.whole = false;
    const std::size_t skip = Utf8SequenceLength(static_cast<unsigned char>(utf8.front()));
    // Clamped for a sequence cut short at the end. Example: lead 0xE3 with two bytes left removes
    // those two, not three.
    utf8.remove_prefix(skip < utf8.size() ? skip : utf8.size());
  }
  return form;
}

std::optional<std::string> TryUtf8ToCp932(std::string_view utf8) {
  std::optional<Cp932Form> form = Utf8ToCp932Form(utf8);
  if (!form) return std::nullopt;
  return std::move(form->bytes);
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::optional<std::string> cp932 = TryUtf8ToCp932(utf8);
  // Falls back to the UTF-8 bytes only when the conversion itself is missing.
  return cp932 ? std::move(*cp932) : std::string(utf8);
}

// Returns the previous name, so a test can restore it afterwards.
std::string SetCp932EncodingName(std::string name) { return std::exchange(EncodingName(), std::move(name)); }

}  // namespace yosmera

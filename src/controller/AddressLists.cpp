// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/AddressLists.h"

#include "common/Utf16Text.h"

namespace yosmera {
namespace {

// 1023 units.
constexpr std::size_t kMostUnits = kAddressCapacity - 1;  // the terminator takes one

// The longest start of `list` that ends before a separator and takes at most `units`.
std::size_t FittingEnd(const std::string& list, std::size_t units) {
  // A capacity of units + 1 gives the longest prefix of at most `units` UTF-16 units, with no
  // character split.
  const std::string fits = CutToCapacity(list, units + 1);
  if (fits.size() == list.size()) return list.size();
  // For "a@x;b@y" and 5 units, fits is "a@x;b" and the last separator is at 3, so the list ends at
  // 3.
  const std::size_t separator = fits.find_last_of(";,");
  // When no separator falls within the prefix, the end is 0 and the whole list is left out.
  return separator == std::string::npos ? 0 : separator;
}

FittedAddresses Split(const std::string& list, std::size_t end) {
  if (end >= list.size()) return {list, {}};
  // Exactly one separator is skipped, so leftOut starts at the next address ("b@y" in the example
  // above).
  const std::size_t rest = end < list.size() && (list[end] == ';' || list[end] == ',') ? end + 1 : end;
  return {list.substr(0, end), list.substr(rest)};
}

}  // namespace

FittedAddresses FitAddresses(const std::string& list) { return Split(list, FittingEnd(list, kMostUnits)); }

FittedAddresses CombineAddresses(const std::string& own, const std::string& setting) {
  if (own.empty()) return FitAddresses(setting);
  const std::size_t settingUnits = Utf16Length(setting) + 1;  // with its semicolon
  // When the setting alone fills the capacity, none of the record's list fits; it goes whole into
  // leftOut, ahead of what the setting lost.
  if (settingUnits >= kMostUnits) {
    FittedAddresses fitted = FitAddresses(setting);
    fitted.leftOut = fitted.leftOut.empty() ? own : own + ";" + fitted.leftOut;
    return fitted;
  }
  // The record's list gets only what remains after the setting and its joining semicolon.
  FittedAddresses fitted = Split(own, FittingEnd(own, kMostUnits - settingUnits));
  // When no whole address of the record's list fits, the setting stands alone, without a leading
  // semicolon.
  if (fitted.list.empty()) return {setting, fitted.leftOut};
  fitted.list += ";" + setting;
  return fitted;
}

}  // namespace yosmera

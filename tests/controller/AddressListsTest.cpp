// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/AddressLists.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Utf16Text.h"

namespace yosmera {
namespace {

// `count` addresses "userN@example.jp" joined by `separator`.
std::string Addresses(int count, char separator = ';', const std::string& name = "user") {
  std::string list;
  for (int i = 0; i < count; ++i) {
    if (i != 0) list += separator;
    list += name + std::to_string(i) + "@example.jp";
  }
  return list;
}

// Every address of the list is whole: it ends in the domain.
bool AllWhole(const std::string& list) {
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = std::min(list.find_first_of(";,", start), list.size());
    if (list.substr(start, end - start).find("@example.jp") == std::string::npos && end != start) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

TEST(AddressListsTest, ShortListsStayAsTheyAre) {
  struct Case {
    const char* own;
    const char* setting;
    const char* combined;
  };
  const Case cases[] = {
      {"a@x.jp", "b@y.jp", "a@x.jp;b@y.jp"},
      {"", "b@y.jp", "b@y.jp"},
      {"a@x.jp", "", "a@x.jp;"},
      {"a@x.jp,c@x.jp", "b@y.jp", "a@x.jp,c@x.jp;b@y.jp"},
  };
  for (const Case& c : cases) {
    const FittedAddresses fitted = CombineAddresses(c.own, c.setting);
    EXPECT_EQ(fitted.list, c.combined);
    EXPECT_EQ(fitted.leftOut, "");
  }
}

// 400 addresses of the appointment and the user's own: the cut falls between two addresses, the
// configured recipient stays, and what was left out is exactly the rest of the appointment's list.
TEST(AddressListsTest, ALongListIsCutBetweenAddressesAndKeepsTheConfiguredRecipient) {
  for (const char separator : {';', ','}) {
    const std::string own = Addresses(400, separator);
    const FittedAddresses fitted = CombineAddresses(own, "me@example.jp");
    EXPECT_LE(Utf16Length(fitted.list), kAddressCapacity - 1);
    EXPECT_TRUE(fitted.list.ends_with(";me@example.jp")) << fitted.list.substr(fitted.list.size() - 40);
    EXPECT_TRUE(AllWhole(fitted.list));
    const std::string kept = fitted.list.substr(0, fitted.list.size() - std::string(";me@example.jp").size());
    EXPECT_EQ(kept + separator + fitted.leftOut, own);
    EXPECT_GT(Utf16Length(fitted.list), kAddressCapacity - 30);  // nothing more was dropped than needed
  }
}

TEST(AddressListsTest, ASettingTooLongAloneIsCutAndTheAppointmentsListLeftOut) {
  const std::string setting = Addresses(100, ';', "member");
  const FittedAddresses fitted = CombineAddresses("a@example.jp", setting);
  EXPECT_LE(Utf16Length(fitted.list), kAddressCapacity - 1);
  EXPECT_TRUE(fitted.list.starts_with("member0@example.jp;"));
  EXPECT_TRUE(AllWhole(fitted.list));
  EXPECT_TRUE(fitted.leftOut.starts_with("a@example.jp;member"));

  const FittedAddresses alone = FitAddresses(setting);
  EXPECT_EQ(alone.list + ";" + alone.leftOut, setting);
}

}  // namespace
}  // namespace yosmera

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include "cli/HeadlessArguments.h"

namespace yosmera {
namespace {

TEST(CommandLine, TextReachesTheTerminalInItsCharacterSetOrAsUtf8) {
  struct Case {
    const char* codeset;
    std::string utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF-8", "予定 ①", "予定 ①"},
      {"EUC-JP", "予定 abc\n", "\xcd\xbd\xc4\xea abc\n"},
      {"CP932", "予定", "\x97\x5c\x92\xe8"},
      {"ANSI_X3.4-1968", "plain text\n", "plain text\n"},
      // What the character set cannot hold, and a set iconv does not know, leave the UTF-8 bytes.
      {"ANSI_X3.4-1968", "予定\n", "予定\n"},
      {"EUC-JP", "予定 한", "予定 한"},
      {"NO-SUCH-CHARACTER-SET", "予定", "予定"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertForTerminal(c.utf8, c.codeset), c.expected) << c.codeset;
}

TEST(CommandLine, ArgumentsNoParserTakesAreUnknownOptionsOrOneTooMany) {
  EXPECT_EQ(UnknownArgument("--verbose"), (BadArgument{"--verbose", kUnknownOption}));
  EXPECT_EQ(UnknownArgument("-v"), (BadArgument{"-v", kUnknownOption}));
  EXPECT_EQ(UnknownArgument("-"), (BadArgument{"-", kUnexpectedArgument}));
  EXPECT_EQ(UnknownArgument("file.csv"), (BadArgument{"file.csv", kUnexpectedArgument}));
}

TEST(HeadlessArguments, StartIsTheOnlyOption) {
  const auto startAtOnce = [](const std::vector<std::string>& args) {
    return std::get<HeadlessOptions>(ParseHeadlessArguments(args)).startNotification;
  };
  EXPECT_FALSE(startAtOnce({}));
  EXPECT_TRUE(startAtOnce({"--start"}));
  EXPECT_TRUE(startAtOnce({"--start", "--start"}));

  using Parsed = ParsedArguments<HeadlessOptions>;
  EXPECT_EQ(ParseHeadlessArguments({"--start", "--help"}), Parsed(InfoRequest::Help));
  EXPECT_EQ(ParseHeadlessArguments({"--version", "--bogus"}), Parsed(InfoRequest::Version));
  EXPECT_EQ(ParseHeadlessArguments({"--start=yes"}), Parsed(BadArgument{"--start=yes", kUnknownOption}));
  EXPECT_EQ(ParseHeadlessArguments({"now"}), Parsed(BadArgument{"now", kUnexpectedArgument}));
}

}  // namespace
}  // namespace yosmera

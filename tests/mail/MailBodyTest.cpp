// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/Cp932.h"
#include "common/Utf16Text.h"
#include "mail/MailBody.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;
using test::WriteFileBytes;

const std::string kGreeting = "本日の議題\n資料を確認してください\n";

// "{F}" in a case stands for the folder of the mail fixtures.
std::string WithFolder(std::string text) {
  const std::string folder = FixturePath("mail");
  for (std::size_t at; (at = text.find("{F}")) != std::string::npos;) text.replace(at, 3, folder);
  return text;
}

std::string Lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "%03d\n", i);
    text += "行" + std::string(line);
  }
  return text;
}

struct Expansion {
  int rc;
  std::string body;
  std::string attachments;
  std::string error;
};

Expansion Expand(const std::string& body, bool checkOnly = false) {
  Expansion out{0, body, "", ""};
  std::vector<std::string> attachments{"stale"};
  if (const std::optional<BodyMarkError> error = ExpandMailBody(out.body, attachments, checkOnly)) {
    out.rc = error->code;
    out.error = error->text;
  }
  for (const std::string& name : attachments) out.attachments += name + "\n";
  return out;
}

TEST(ExpandMailBody, ExpandsMarksByTheGrammar) {
  struct Case {
    const char* name;
    std::string body;
    std::string expanded;
    std::string attachments;
  };
  const Case cases[] = {
      {"no marks", "予定です\n二行目", "予定です\n二行目", ""},
      {"body between text", "前文\n<$BODY=\"{F}/greeting.txt\">\n後文", "前文\n" + kGreeting + "後文", ""},
      {"keyword in any case, ignored blanks", "<$bOdY = \"{F}/greeting.txt\" >", kGreeting, ""},
      {"two files on consecutive lines", "添付\n<$FILE=\"{F}/greeting.txt\">\n<$file=\"{F}/lines150.txt\">\n以上",
       "添付\n以上", "{F}/greeting.txt\n{F}/lines150.txt\n"},
      {"continuation of a body mark", "<$BODY=\"{F}/greeting.txt\"><$=\"{F}/greeting.txt\">", kGreeting + kGreeting,
       ""},
      {"continuation of a file mark", "<$FILE=\"{F}/greeting.txt\">\n<$ =\"{F}/lines150.txt\">", "",
       "{F}/greeting.txt\n{F}/lines150.txt\n"},
      {"unrecognised mark is dropped", "前<$ABC>後\n<$xyz>\n終", "前後\n終", ""},
      {"a lone line break before a mark goes", "\n<$BODY=\"{F}/greeting.txt\">\r\n<$=\"{F}/greeting.txt\">",
       kGreeting + kGreeting, ""},
      {"text after the last mark stays", "<$FILE=\"{F}/greeting.txt\">末尾\n", "末尾\n", "{F}/greeting.txt\n"},
  };
  for (const Case& c : cases) {
    const Expansion result = Expand(WithFolder(c.body));
    EXPECT_EQ(result.rc, 0) << c.name;
    EXPECT_EQ(result.body, WithFolder(c.expanded)) << c.name;
    EXPECT_EQ(result.attachments, WithFolder(c.attachments)) << c.name;
    EXPECT_EQ(result.error, "") << c.name;
  }
}

TEST(ExpandMailBody, FailsWithTheCodeAndTextOfEachError) {
  const std::string equals = "ファイル名の開始マーク'='が有りません。";
  const std::string opening = "ファイル名の開始マーク'\"'が有りません。";
  const std::string closing = "ファイル名の終了マーク'\"'が有りません。";
  const std::string end = "ファイル名の終了マーク'>'が有りません。";
  struct Case {
    std::string body;
    int rc;
    std::string error;
  };
  const Case cases[] = {
      {"<$BODY=\"{F}/greeting.txt\"", -1, equals},  // no ">" at all
      {"<$FILE=\"{F}/greeting.txt\"", -11, equals},
      {"<$BODY \"x\">", -1, equals},
      {"<$BODY\"x\">=", -1, equals},
      {"<$BODY=x>", -2, opening},
      {"<$FILE \"a\"=\"b\">", -12, opening},
      {"<$BODY=>\"x\"", -2, opening},
      {"<$BODY=\"abc>", -3, closing},
      {"<$FILE=\"abc>", -13, closing},
      {"<$BODY=\"a<b\">", -4, end},
      {"<$FILE=\"x\"<>", -14, end},
      {"<$BODY=\"{F}/missing.txt\">", -20, "ファイル({F}/missing.txt)のオープンに失敗しました。"},
      {"<$BODY=\"{F}\">", -20, "ファイル({F})のオープンに失敗しました。"},
      {"文<$ABC", -21, "スクリプト終了マーク '>'が有りません。"},
      {"文<$", -21, "スクリプト終了マーク '>'が有りません。"},
      {"<$FILE=\"{F}/missing.bin\">", -22, "添付ファイル({F}/missing.bin)が有りません。"},
      {"<$FILE=\"\">", -22, "添付ファイル()が有りません。"},
  };
  for (const Case& c : cases) {
    const std::string body = WithFolder(c.body);
    const Expansion result = Expand(body);
    EXPECT_EQ(result.rc, c.rc) << body;
    EXPECT_EQ(result.error, WithFolder(c.error)) << body;
    EXPECT_EQ(result.body, body) << "a failure leaves the body as it was";
  }
}

TEST(ExpandMailBody, KeepsTheAttachmentsFoundBeforeAFailure) {
  const Expansion result = Expand(WithFolder("<$FILE=\"{F}/greeting.txt\">\n<$=\"{F}/missing.bin\">"));
  EXPECT_EQ(result.rc, -22);
  EXPECT_EQ(result.attachments, WithFolder("{F}/greeting.txt\n"));
}

TEST(ExpandMailBody, IncludesAtMost200LinesOverAllMarks) {
  const std::string marks = "<$BODY=\"{F}/lines150.txt\"><$BODY=\"{F}/lines150.txt\"><$BODY=\"{F}/lines150.txt\">";
  Expansion result = Expand(WithFolder(marks));
  EXPECT_EQ(result.rc, 0);
  EXPECT_EQ(result.body, Lines(1, 150) + Lines(1, 50));

  // The third file is not read, but it must still exist; check mode counts the same way.
  const std::string missingThird =
      WithFolder("<$BODY=\"{F}/lines150.txt\"><$BODY=\"{F}/lines150.txt\"><$BODY=\"{F}/missing.txt\">");
  for (const bool checkOnly : {false, true}) {
    result = Expand(missingThird, checkOnly);
    EXPECT_EQ(result.rc, -20);
    EXPECT_EQ(result.body, missingThird);
  }

  // A line longer than 127 characters is read in pieces, each counting as a line.
  result = Expand(WithFolder("<$BODY=\"{F}/longline.txt\"><$BODY=\"{F}/lines150.txt\"><$BODY=\"{F}/lines150.txt\">"));
  std::string longLine;
  for (int i = 0; i < 300; ++i) longLine += "あ";
  EXPECT_EQ(result.body, longLine + "\n" + Lines(1, 150) + Lines(1, 47));
}

TEST(ExpandMailBody, StopsIncludingWhereTheOutputWouldPassItsCapacity) {
  const std::string before(25450, 'x');
  const std::string after(80, 'y');
  Expansion result = Expand(before + WithFolder("<$BODY=\"{F}/lines150.txt\">") + after);
  ASSERT_EQ(result.rc, 0);
  // 29 lines of five characters fit below 25599; the text after the mark is then cut.
  EXPECT_EQ(result.body, CutToCapacity(before + Lines(1, 29) + after, kBodyCapacity));
  EXPECT_EQ(Utf16Length(result.body), kBodyCapacity - 1);

  // A body past the capacity is read as its first 25599 characters: the mark beyond is not seen.
  const std::string full(kBodyCapacity - 1, 'a');
  result = Expand(full + "<$ABC");
  EXPECT_EQ(result.rc, 0);
  EXPECT_EQ(result.body, full);
}

// Only regular files count: a folder has no text, a FIFO would wait for a writer for ever and
// /dev/zero never ends. Each is refused at once, in both modes, with its name in the error text.
TEST(ExpandMailBody, RefusesFoldersPipesAndDevices) {
  const test::TempFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {folder.Path(), fifo, std::string("/dev/zero")}) {
    for (const bool checkOnly : {false, true}) {
      Expansion result = Expand("<$BODY=\"" + name + "\">", checkOnly);
      EXPECT_EQ(result.rc, -20) << name;
      EXPECT_EQ(result.error, "ファイル(" + name + ")のオープンに失敗しました。");
      result = Expand("<$FILE=\"" + name + "\">", checkOnly);
      EXPECT_EQ(result.rc, -22) << name;
      EXPECT_EQ(result.error, "添付ファイル(" + name + ")が有りません。");
      EXPECT_EQ(result.attachments, "");
    }
  }
}

// An included file is read only as far as its lines can be used: a line longer than everything a
// mark can include is included up to that limit even where the line goes on with bytes that are no
// text, in either encoding and wherever the reading stops within a character.
TEST(ExpandMailBody, ReadsAnIncludedFileOnlyAsFarAsItsLinesCanBeUsed) {
  const test::TempFolder folder;
  std::string wide;
  for (int i = 0; i < 60000; ++i) wide += "あ";
  for (const bool utf8 : {false, true}) {
    for (const std::string lead : {"", "a", "ab"}) {
      const std::string text = lead + wide;
      const std::string bytes = utf8 ? "\xEF\xBB\xBF" + text : Utf8ToCp932(text);
      WriteFileBytes(folder.File("long.txt"), bytes + "\xFF\xFF\r\n");
      const Expansion result = Expand("<$BODY=\"" + folder.File("long.txt") + "\">");
      EXPECT_EQ(result.rc, 0);
      // 200 pieces of 127 characters, each counting as a line.
      EXPECT_TRUE(result.body == CutToCapacity(text, 200 * 127 + 1))
          << (utf8 ? "UTF-8" : "code page 932") << " after \"" << lead << "\": " << Utf16Length(result.body)
          << " characters included";
    }
  }
}

TEST(ExpandMailBody, CheckModeLeavesTheBodyButListsAttachments) {
  const std::string body = WithFolder("前\n<$BODY=\"{F}/greeting.txt\">\n<$FILE=\"{F}/lines150.txt\">\n後");
  Expansion result = Expand(body, true);
  EXPECT_EQ(result.rc, 0);
  EXPECT_EQ(result.body, body);
  EXPECT_EQ(result.attachments, WithFolder("{F}/lines150.txt\n"));

  result = Expand(WithFolder("本文\n<$FILE=\"{F}/missing.bin\">"), true);
  EXPECT_EQ(result.rc, -22);
  EXPECT_EQ(result.body, WithFolder("本文\n<$FILE=\"{F}/missing.bin\">"));
}

}  // namespace
}  // namespace yosmera

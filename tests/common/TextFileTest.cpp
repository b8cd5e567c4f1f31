// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "common/Cp932.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Reads every piece with the given size, marking invalid lines with "<invalid>".
std::vector<std::string> ReadAll(TextFileReader& reader, std::size_t units) {
  std::vector<std::string> pieces;
  std::string piece;
  for (;;) {
    const ReadResult result = reader.ReadPiece(units, piece);
    if (result == ReadResult::EndOfFile) break;
    pieces.push_back(result == ReadResult::InvalidText ? "<invalid>" : piece);
  }
  return pieces;
}

TEST(TextFile, ReadsCp932WithCrLfAsUtf8WithLf) {
  TextFileReader reader;
  reader.OpenBytes("\x97\x5c\x92\xe8\r\nabc\r\nlast");  // "予定", "abc", "last" without line end
  EXPECT_EQ(ReadAll(reader, 100), (std::vector<std::string>{"予定\n", "abc\n", "last"}));
}

TEST(TextFile, SplitsLongLinesIntoPiecesCountedInCharacters) {
  TextFileReader reader;
  reader.OpenBytes(Utf8ToCp932("予定予定予\r\nab\r\n"));
  // The line feed is one unit: five characters and the line feed in pieces of 4.
  EXPECT_EQ(ReadAll(reader, 4), (std::vector<std::string>{"予定予定", "予\n", "ab\n"}));
}

TEST(TextFile, LoneCarriageReturnStays) {
  TextFileReader reader;
  reader.OpenBytes("a\rb\r\n");
  EXPECT_EQ(ReadAll(reader, 100), (std::vector<std::string>{"a\rb\n"}));
}

TEST(TextFile, ReportsALineThatIsNotCp932AndGoesOn) {
  TextFileReader reader;
  reader.OpenBytes("good\r\nbad\x81\r\nnext\r\n");
  EXPECT_EQ(ReadAll(reader, 100), (std::vector<std::string>{"good\n", "<invalid>", "next\n"}));
}

TEST(TextFile, ReadsUtf8WhenTheFileStartsWithAByteOrderMark) {
  TextFileReader reader;
  reader.OpenBytes("\xEF\xBB\xBF予定\r\n\xFF\r\n");
  EXPECT_EQ(ReadAll(reader, 100), (std::vector<std::string>{"予定\n", "<invalid>"}));
}

TEST(TextFile, WritesCp932WithCrLfAndQuestionMarksForForeignCharacters) {
  TempFolder folder;
  const std::string path = folder.File("out.txt");
  ASSERT_TRUE(WriteTextFile(path, "予定\nü한\n").Ok());
  EXPECT_EQ(ReadFileBytes(path), "\x97\x5c\x92\xe8\r\n\x3f\x3f\r\n");
}

TEST(TextFile, RoundTripsJapaneseText) {
  TempFolder folder;
  const std::string path = folder.File("round.txt");
  const std::string text = "①ｱｲｳ　～表示\n\"引用\"\n";
  ASSERT_TRUE(WriteTextFile(path, text).Ok());
  TextFileReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::string all;
  for (const std::string& piece : ReadAll(reader, 100)) all += piece;
  EXPECT_EQ(all, text);
}

// For as long as it lives, the conversions ask iconv for an encoding it does not know, as on a
// system without the code page 932 tables.
class WithoutCp932Tables {
 public:
  WithoutCp932Tables() : previous_(SetCp932EncodingName("YOSMERA-NO-SUCH-ENCODING")) {}
  ~WithoutCp932Tables() { SetCp932EncodingName(previous_); }

 private:
  std::string previous_;
};

TEST(TextFile, WithoutCp932TablesAWriteFailsAndLeavesTheFileAsItWas) {
  TempFolder folder;
  const std::string path = folder.File("schedule.csv");
  const std::string before = ReadFileBytes(FixturePath("schedule/week_original.csv"));
  WriteFileBytes(path, before);
  ASSERT_TRUE(Cp932Available());

  const WithoutCp932Tables missing;
  EXPECT_FALSE(Cp932Available());
  EXPECT_FALSE(WriteTextFile(path, "予定\n").Ok());
  EXPECT_EQ(ReadFileBytes(path), before);
  const auto files = std::filesystem::directory_iterator(folder.Path());
  EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "a temporary file was left behind";
  EXPECT_EQ(TryUtf8ToCp932("予定"), std::nullopt);
  EXPECT_EQ(Cp932ToUtf8("\x97\x5c"), std::nullopt);
}

TEST(TextFile, MissingFileDoesNotOpen) {
  TextFileReader reader;
  EXPECT_FALSE(reader.Open("/nonexistent/folder/file.txt"));
}

TEST(TextFile, AFileLargerThanTheLimitIsNotOpened) {
  TempFolder folder;
  const std::string path = folder.File("four.txt");
  WriteFileBytes(path, "abc\n");
  TextFileReader reader;
  EXPECT_FALSE(reader.Open(path, 3));
  ASSERT_TRUE(reader.Open(path, 4));
  EXPECT_EQ(ReadAll(reader, 16), std::vector<std::string>{"abc\n"});
}

}  // namespace
}  // namespace yosmera

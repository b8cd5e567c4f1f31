// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Utf16Text.h"
#include "mail/MailerHandOff.h"
#include "support/RecordingDesktop.h"
#include "support/TempFolder.h"

// The test's own environment is handed on to the spawned decoder.
extern char** environ;

namespace yosmera {
namespace {

using test::FixturePath;
using test::RecordingDesktop;

// 2027/07/03 09:05-10:30.
ScheduleRecord Appointment() {
  ScheduleRecord r;
  // Month counts from zero and year from 1900, as the date above shows: 6 is July and 127 is 2027.
  r.Start = LocalTime{0, 5, 9, 3, 6, 127, 6};
  r.EndHour = 10;
  r.EndMinute = 30;
  r.Subject = "定例会";
  r.Body = "議題\n資料";
  return r;
}

// Settings that add nothing to the subject and the text but a signature.
Settings PlainSettings() {
  Settings settings;
  // Zero keeps the schedule out of the subject, and BodyWithStart zero keeps it out of the text,
  // as the tests below show by setting them to one.
  settings.notice.SubjectWithStart = 0;
  settings.notice.SubjectPrefix.clear();
  settings.notice.BodyWithStart = 0;
  settings.mail.Signature = "署名";
  return settings;
}

MailerDraft Compose(const ScheduleRecord& record, const Settings& settings) {
  MailerDraft draft;
  const std::optional<BodyMarkError> error = ComposeMailerDraft(record, settings, draft);
  // The message is built only when the expectation fails, that is, only when the error holds a
  // value; the draft is returned as it stands either way.
  EXPECT_FALSE(error) << error->text;
  return draft;
}

MailerDraft Draft(std::string to, std::string cc, std::string bcc, std::string subject, std::string text) {
  MailerDraft draft;
  draft.to = std::move(to);
  draft.cc = std::move(cc);
  draft.bcc = std::move(bcc);
  draft.subject = std::move(subject);
  draft.text = std::move(text);
  return draft;
}

// "{f}" in an address stands for the field's name, so that each field shows where it came from.
std::string ForField(std::string text, const std::string& field) {
  for (std::size_t at; (at = text.find("{f}")) != std::string::npos;) text.replace(at, 3, field);
  return text;
}

TEST(MailerHandOff, RecipientsPutTheRecordsAddressesBeforeTheSettings) {
  struct Case {
    const char* name;
    bool individual;
    const char* own;
    const char* setting;
    const char* expected;
  };
  // The record's addresses come first and the settings' follow after a semicolon; an empty side
  // adds nothing, and with OptIndividual the settings are dropped even when the record has none.
  const Case cases[] = {
      {"both", false, "{f}@own.jp", "{f}@set.jp", "{f}@own.jp;{f}@set.jp"},
      {"record only", false, "{f}@own.jp", "", "{f}@own.jp"},
      {"setting only", false, "", "{f}@set.jp", "{f}@set.jp"},
      {"neither", false, "", "", ""},
      {"individual keeps its own", true, "{f}@own.jp", "{f}@set.jp", "{f}@own.jp"},
      {"individual without its own", true, "", "{f}@set.jp", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleRecord record = Appointment();
    // Options is replaced whole, so only the individual flag can be set.
    record.Options = c.individual ? OptIndividual : 0;
    record.To = ForField(c.own, "to");
    record.Cc = ForField(c.own, "cc");
    record.Bcc = ForField(c.own, "bcc");
    Settings settings = PlainSettings();
    settings.notice.ToAddress = ForField(c.setting, "to");
    settings.notice.CcAddress = ForField(c.setting, "cc");
    settings.notice.BccAddress = ForField(c.setting, "bcc");
    const MailerDraft draft = Compose(record, settings);
    EXPECT_EQ(draft.to, ForField(c.expected, "to"));
    EXPECT_EQ(draft.cc, ForField(c.expected, "cc"));
    EXPECT_EQ(draft.bcc, ForField(c.expected, "bcc"));
  }
}

TEST(MailerHandOff, SubjectTakesTheScheduleAndTheHeading) {
  struct Case {
    const char* name;
    int subAdd;
    const char* heading;
    bool noEnd;
    const char* expected;
  };
  // With the schedule added, the subject starts with month/day and the start-end times; a heading
  // goes before all of it, and each part is followed by one blank.
  const Case cases[] = {
      {"bare", 0, "", false, "定例会"},
      {"schedule", 1, "", false, "07/03 09:05-10:30 定例会"},
      {"schedule without end", 1, "", true, "07/03 09:05-xx:xx 定例会"},
      {"heading", 0, "[予定]", false, "[予定] 定例会"},
      {"both", 1, "[予定]", false, "[予定] 07/03 09:05-10:30 定例会"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleRecord record = Appointment();
    // Minus one in both end fields stands for no end time, shown as xx:xx.
    if (c.noEnd) record.EndHour = record.EndMinute = -1;
    Settings settings = PlainSettings();
    settings.notice.SubjectWithStart = c.subAdd;
    settings.notice.SubjectPrefix = c.heading;
    EXPECT_EQ(Compose(record, settings).subject, c.expected);
  }
}

TEST(MailerHandOff, LongSubjectIsCutAtAWholeCharacter) {
  ScheduleRecord record = Appointment();
  record.Subject.clear();
  // 600 UTF-16 units in all, far beyond what the subject keeps.
  for (int i = 0; i < 300; ++i) record.Subject += "𠀋";  // two UTF-16 units each
  Settings settings = PlainSettings();
  settings.notice.SubjectPrefix = "[予]";  // with its blank, four units: one is left over at the end
  const std::string subject = Compose(record, settings).subject;
  // Four units of heading and 125 whole characters of two units make 254; the unit left over would
  // hold only half a character, so the cut falls before it.
  EXPECT_EQ(Utf16Length(subject), 254u);
  EXPECT_TRUE(IsValidUtf8(subject));
  // The heading and its blank survive the cut; only the record's subject is shortened.
  EXPECT_EQ(subject.rfind("[予] 𠀋𠀋", 0), 0u);
}

TEST(MailerHandOff, TextCarriesScheduleLineBodyAndSignature) {
  const std::string greeting = FixturePath("mail") + "/greeting.txt";
  const std::string lines = FixturePath("mail") + "/lines150.txt";
  ScheduleRecord record = Appointment();
  // A BODY mark is replaced by the named file's text, while each FILE mark vanishes with its line
  // break and adds its path to the attachments, in order of appearance.
  record.Body = "議題\n<$BODY=\"" + greeting + "\">\n<$FILE=\"" + greeting + "\">\n<$FILE=\"" + lines + "\">\n以上";
  const std::string expanded = "議題\n本日の議題\n資料を確認してください\n以上";
  Settings settings = PlainSettings();
  MailerDraft draft = Compose(record, settings);
  // The signature follows on a line of its own, and the text ends in a line feed.
  EXPECT_EQ(draft.text, expanded + "\n署名\n");
  EXPECT_EQ(draft.attachments, (std::vector<std::string>{greeting, lines}));

  settings.notice.BodyWithStart = 1;
  record.EndHour = record.EndMinute = -1;
  draft = Compose(record, settings);
  // With BodyWithStart one, the text opens with the full date and the time range, the missing end
  // again shown as xx:xx.
  EXPECT_EQ(draft.text, "2027/07/03 09:05-xx:xx\n" + expanded + "\n署名\n");
}

TEST(MailerHandOff, UrlFormFollowsWhichCopiesAreSet) {
  struct Case {
    const char* cc;
    const char* bcc;
    const char* expected;
  };
  // cc comes before bcc, each only when non-empty, while subject and body are always present; the
  // body's line feed becomes an encoded CR LF.
  const Case cases[] = {
      {"", "", "mailto:to@x.jp?subject=S&body=B%0D%0A"},
      {"cc@x.jp", "", "mailto:to@x.jp?cc=cc@x.jp&subject=S&body=B%0D%0A"},
      {"", "bcc@x.jp", "mailto:to@x.jp?bcc=bcc@x.jp&subject=S&body=B%0D%0A"},
      {"cc@x.jp", "bcc@x.jp", "mailto:to@x.jp?cc=cc@x.jp&bcc=bcc@x.jp&subject=S&body=B%0D%0A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildMailtoUrl(Draft("to@x.jp", c.cc, c.bcc, "S", "B\n")), c.expected);
  }
}

TEST(MailerHandOff, UrlEncodesEveryPart) {
  struct Case {
    const char* name;
    MailerDraft draft;
    const char* expected;
  };
  const Case cases[] = {
      {"address lists", Draft(" a@x.jp; b+tag@y.jp ;", "c@x.jp,d@y.jp", "", "", ""),
       "mailto:a@x.jp,b%2Btag@y.jp?cc=c@x.jp,d@y.jp&subject=&body="},
      {"no address", Draft("", "", " ; ", "", ""), "mailto:?subject=&body="},
      {"reserved characters", Draft("", "", "", "A&B #1 100% ?=+", "x&bcc=evil@z.jp"),
       "mailto:?subject=A%26B%20%231%20100%25%20%3F%3D%2B&body=x%26bcc%3Devil%40z.jp"},
      {"text beyond ASCII and line breaks", Draft("", "", "", "会議", "一\n二\n"),
       "mailto:?subject=%E4%BC%9A%E8%AD%B0&body=%E4%B8%80%0D%0A%E4%BA%8C%0D%0A"},
      {"unreserved stay", Draft("", "", "", "a-b.c_d~9", ""), "mailto:?subject=a-b.c_d~9&body="},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildMailtoUrl(c.draft), c.expected) << c.name;
}

TEST(MailerHandOff, LongUrlEndsAfterTheLastWholeCharacter) {
  std::string text;
  // Each あ is three UTF-8 bytes, so nine characters once encoded; 3000 of them make 27000, more
  // than the URL can hold.
  for (int i = 0; i < 3000; ++i) text += "あ";  // nine characters each once encoded
  const std::string url = BuildMailtoUrl(Draft("to@x.jp", "", "", "S", text));
  EXPECT_LE(url.size(), kMailtoUrlCapacity - 1);
  // Fewer than nine characters of room are left, so the cut comes only where another whole encoded
  // character would not fit.
  EXPECT_GT(url.size(), kMailtoUrlCapacity - 1 - 9);
  // The last three escapes form a whole character, never a split one.
  EXPECT_EQ(url.substr(url.size() - 9), "%E3%81%82");
  EXPECT_EQ(url.rfind("mailto:to@x.jp?subject=S&body=%E3%81%82", 0), 0u);
}

TEST(MailerHandOff, OpensTheUrlAfterNamingTheFilesToAttach) {
  const std::string greeting = FixturePath("mail") + "/greeting.txt";
  ScheduleRecord record = Appointment();
  record.Body = "<$FILE=\"" + greeting + "\">\n本文";
  record.To = "to@x.jp";
  const Settings settings = PlainSettings();
  RecordingDesktop desktop;
  EXPECT_EQ(HandOffToMailer(record, settings, desktop, desktop, desktop), HandOffResult::Opened);
  // The box asking for the attachment to be given by hand comes before the opening.
  const std::vector<std::string> expected = {"box:添付ファイル、\n" + greeting + "\nを手動で指定して下さい。", "open"};
  EXPECT_EQ(desktop.events, expected);
  ASSERT_EQ(desktop.urls.size(), 1u);
  // What is opened is exactly the URL built from the composed draft.
  EXPECT_EQ(desktop.urls[0], BuildMailtoUrl(Compose(record, settings)));

  record.Body = "本文";
  desktop.events.clear();
  EXPECT_EQ(HandOffToMailer(record, settings, desktop, desktop, desktop), HandOffResult::Opened);
  // Without FILE marks there is no box, only the opening.
  EXPECT_EQ(desktop.events, std::vector<std::string>{"open"});
}

TEST(MailerHandOff, BodyMarkErrorIsShownAndNothingOpens) {
  ScheduleRecord record = Appointment();
  record.Body = "<$FILE=\"/nonexistent/plan.pdf\">";
  RecordingDesktop desktop;
  // A FILE mark naming a missing file stops the hand-off before anything opens; only the error box
  // is shown.
  EXPECT_EQ(HandOffToMailer(record, PlainSettings(), desktop, desktop, desktop), HandOffResult::BodyError);
  EXPECT_EQ(desktop.events, std::vector<std::string>{"box:添付ファイル(/nonexistent/plan.pdf)が有りません。"});
}

TEST(MailerHandOff, OpeningFailuresShowTheirMessages) {
  struct Case {
    UrlOpenResult result;
    const char* message;
  };
  const Case cases[] = {
      {UrlOpenResult::NoHandler,
       "指定されたファイル拡張子に関連付けられたアプリケーションがありません。\n"
       "印刷可能ではないファイルを印刷しようとした場合も、\nこのエラーが返ります。 "},
      {UrlOpenResult::HandlerFailed, "ファイル名の関連付けが不完全または無効です。 "},
  };
  // The offer to copy the URL is appended to each failure's own message.
  const std::string offer = "\n\nメールの内容(mailto: URL)をクリップボードにコピーしますか？";
  for (const Case& c : cases) {
    for (const bool copy : {true, false}) {
      RecordingDesktop desktop;
      desktop.openResult = c.result;
      desktop.answer = copy;
      // One RecordingDesktop serves as all three desktop arguments and gives copy as its answer to
      // the question.
      EXPECT_EQ(HandOffToMailer(Appointment(), PlainSettings(), desktop, desktop, desktop), HandOffResult::OpenFailed);
      std::vector<std::string> expected{"open", "ask:" + std::string(c.message) + offer};
      // The copy happens only after a yes, and only after the question.
      if (copy) expected.push_back("copy");
      EXPECT_EQ(desktop.events, expected);
      // What is copied is the URL the mail program would have had.
      EXPECT_EQ(desktop.copied, copy ? desktop.urls : std::vector<std::string>{});
    }
  }
}

TEST(MailerHandOff, LongUrlHintFrom3500Characters) {
  const Settings settings = PlainSettings();
  ScheduleRecord record = Appointment();
  record.Body.clear();
  // This is the URL length with an empty body; each added x is one unencoded character, so a body
  // of length minus bare x's makes the URL exactly length long.
  const std::size_t bare = BuildMailtoUrl(Compose(record, settings)).size();
  // One below the limit and the limit itself, so the hint's threshold is pinned to kLongMailtoUrl,
  // inclusive.
  for (const std::size_t length : {kLongMailtoUrl - 1, kLongMailtoUrl}) {
    record.Body.assign(length - bare, 'x');
    RecordingDesktop desktop;
    desktop.openResult = UrlOpenResult::HandlerFailed;
    desktop.answer = false;
    HandOffToMailer(record, settings, desktop, desktop, desktop);
    ASSERT_EQ(desktop.urls.size(), 1u);
    ASSERT_EQ(desktop.urls[0].size(), length);
    // With no copy asked for, the question is the last event.
    const std::string message = desktop.events.back();
    const std::string hint = "\n\nメールの文字数が多すぎる場合があります。";
    const bool hinted = message.find(hint) != std::string::npos;
    EXPECT_EQ(hinted, length >= kLongMailtoUrl) << length;
  }
}

// The parts of a mailto: URL as the standard library of Python reads them.
std::vector<std::pair<std::string, std::string>> DecodeWithPython(const std::string& url) {
  // The interpreter and the decoder script come from the two macros; the URL goes as the only
  // argument.
  std::vector<std::string> args = {YOSMERA_PYTHON, YOSMERA_MAILTO_DECODER, url};
  std::vector<char*> argv;
  // posix_spawn wants non-const pointers; args is not resized afterwards, so they stay valid.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int output[2];
  // Both ends close at exec, so the child keeps only the descriptor duplicated onto its standard
  // output.
  if (pipe2(output, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or the read below would never see end of file.
  close(output[1]);
  std::string bytes;
  char buffer[4096];
  // Reads until end of file or an error.
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  close(output[0]);
  int status = 0;
  // A failed spawn skips waitpid through the short circuit; a signal or a nonzero exit also counts
  // as failure.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the decoder failed on " << url;
    return {};
  }
  std::vector<std::string> fields;
  // The decoder's output is a run of NUL-terminated fields; bytes after the last NUL are dropped.
  for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;) {
    fields.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // Fields pair up as name and value; an odd last field is dropped.
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    pairs.emplace_back(fields[i], fields[i + 1]);
  }
  return pairs;
}

TEST(MailerHandOff, StandardParserReadsBackExactlyTheIntendedMail) {
  ScheduleRecord record = Appointment();
  record.Subject = "見積 & 契約 #2 100% 確認?";
  // Every character here has a meaning in a URL query, so a misread would split a field or add
  // one.
  record.Body = "一行目 a+b=c;d\n二行目 &cc=evil@z.jp #end";
  record.To = "taro@example.jp";
  record.Cc = "c+tag@example.jp";
  Settings settings = PlainSettings();
  settings.notice.ToAddress = "hanako@example.jp; jiro@example.jp";
  settings.notice.BccAddress = "boss@example.jp";
  settings.notice.SubjectPrefix = "[予定]";
  RecordingDesktop desktop;
  ASSERT_EQ(HandOffToMailer(record, settings, desktop, desktop, desktop), HandOffResult::Opened);
  ASSERT_EQ(desktop.urls.size(), 1u);

  // The record's To comes before the settings' list, which is split into one entry per address;
  // the body's line breaks come back as CR LF, with the signature after.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"to", "taro@example.jp"},
      {"to", "hanako@example.jp"},
      {"to", "jiro@example.jp"},
      {"cc", "c+tag@example.jp"},
      {"bcc", "boss@example.jp"},
      {"subject", "[予定] 見積 & 契約 #2 100% 確認?"},
      {"body", "一行目 a+b=c;d\r\n二行目 &cc=evil@z.jp #end\r\n署名\r\n"},
  };
  EXPECT_EQ(DecodeWithPython(desktop.urls[0]), expected);
}

}  // namespace
}  // namespace yosmera

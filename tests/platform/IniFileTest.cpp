/*
 * Tests IniFile, which keeps a file's lines in memory and reads and writes them by section and
 * key, matching names regardless of letter case. FromText splits text with TextCodec::SplitLines
 * and installs it with SetLines, so most tests never touch a file; Load, Save and SaveAs are
 * tested against bytes on disk. A write changes only the lines it must, so tests compare Lines()
 * with the earlier lines plus the expected edits.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "IniFile.h"

namespace {

// A file that cannot be opened yields a marker, so it can never match an expected empty content.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void PutBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

IniFile FromText(const QString& text) {
  IniFile ini;
  ini.SetLines(TextCodec::SplitLines(text));
  return ini;
}

// A file as an administrator might have left it: comments, blanks, odd case,
// blanks around names and values, a line without "=", a duplicate key.
const char* kSample =
    "; written by hand\n"
    "lost=before any section\n"
    "[Paths]\n"
    "Program = C:\\Program Files\\Corvalen\\ \n"
    "; the planners\n"
    "Planners=\\\\server\\plan,D:\\local plan\n"
    "Quoted=\"a, b\"\n"
    "  Key With Blanks  =  x = y  \n"
    "no equals sign here\n"
    "program=second one\n"
    "\n"
    "[ Other ]\n"
    "Empty=\n"
    "=no key\n"
    "Number= -42 \n";

}  // namespace

// Section and key names match regardless of case and of surrounding blanks. A value loses its
// outer blanks but keeps an inner "=" and its quotes. Lines before any section, lines without "=",
// comment lines and an empty key are never found. For the duplicate key "program" the first line
// wins, and an empty value differs from a missing one. Keys lists each key once in its first
// spelling and leaves out "=no key".
TEST(IniFile, ReadsByTheProfileRules) {
  const IniFile ini = FromText(kSample);
  struct Case {
    const char* section;
    const char* key;
    QString expected;
  } cases[] = {
      {"Paths", "Program", "C:\\Program Files\\Corvalen\\"},
      {"PATHS", "program", "C:\\Program Files\\Corvalen\\"},  // first key of the name counts
      {"paths", "PLANNERS", "\\\\server\\plan,D:\\local plan"},
      {"Paths", "Quoted", "\"a, b\""},
      {"Paths", "key with blanks", "x = y"},
      {" Paths ", " Key With Blanks ", "x = y"},
      {"Other", "Empty", ""},
      {"other", "number", "-42"},
      {"Paths", "no equals sign here", "<default>"},
      {"Paths", "; the planners", "<default>"},
      {"Paths", "lost", "<default>"},
      {"Other", "", "<default>"},
      {"Missing", "Program", "<default>"},
      {"", "Program", "<default>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(ini.Sections(), QStringList({"Paths", "Other"}));
  EXPECT_EQ(ini.Keys("paths"), QStringList({"Program", "Planners", "Quoted", "Key With Blanks"}));
  EXPECT_EQ(ini.Keys("OTHER"), QStringList({"Empty", "Number"}));
  EXPECT_TRUE(ini.Keys("nowhere").isEmpty());
  EXPECT_TRUE(ini.SectionExists("oThEr"));
  EXPECT_FALSE(ini.SectionExists("Another"));
  EXPECT_TRUE(ini.ValueExists("Other", "EMPTY"));
  EXPECT_FALSE(ini.ValueExists("Other", "Program"));
}

// ReadInteger allows a sign and outer blanks. Trailing text, an empty value, a decimal or a number
// too large for int all give the default. ReadBool takes any non-zero integer as true and zero as
// false; a value that is no number gives the default.
TEST(IniFile, NumbersAndFlagsFallBackToTheDefault) {
  const IniFile ini = FromText(
      "[N]\nplain=17\nneg= -3 \nplus=+8\ntext=12a\nempty=\nhuge=99999999999\nfloat=1.5\n"
      "zero=0\none=1\ntwo=2\nyes=yes\n");
  struct Case {
    const char* key;
    int expected;
  } ints[] = {{"plain", 17}, {"neg", -3}, {"plus", 8}, {"text", 5}, {"empty", 5},
              {"huge", 5},   {"float", 5}, {"missing", 5}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("n", c.key, 5), c.expected) << c.key;
  EXPECT_FALSE(ini.ReadBool("N", "zero", true));
  EXPECT_TRUE(ini.ReadBool("N", "one", false));
  EXPECT_TRUE(ini.ReadBool("N", "two", false));
  EXPECT_TRUE(ini.ReadBool("N", "yes", true));  // not a number: the default
  EXPECT_FALSE(ini.ReadBool("N", "yes", false));
  EXPECT_TRUE(ini.ReadBool("N", "missing", true));
}

TEST(IniFile, WritingKeepsEveryOtherLineInPlace) {
  IniFile ini = FromText(kSample);
  const QStringList before = ini.Lines();
  // An existing key changes in place and keeps its spelling in the file.
  EXPECT_TRUE(ini.WriteString("PATHS", "PROGRAM", "E:\\new\\"));
  // A new key goes after the last line of its section that is not blank.
  EXPECT_TRUE(ini.WriteString("paths", "Added", "1,2"));
  EXPECT_TRUE(ini.WriteInteger("Other", "Number", 7));
  // A new section goes at the end, after a blank line.
  EXPECT_TRUE(ini.WriteBool("New", "Flag", true));
  EXPECT_TRUE(ini.WriteString("new", "Path", "\\\\h\\s"));

  QStringList expected = before;
  expected[3] = "Program=E:\\new\\";
  expected.insert(10, "Added=1,2");
  expected[15] = "Number=7";
  expected << "" << "[New]" << "Flag=1" << "Path=\\\\h\\s";
  EXPECT_EQ(ini.Lines(), expected);
  EXPECT_EQ(ini.ReadString("paths", "program"), "E:\\new\\");
}

// An empty file gets no blank line before its first section, but later sections do. A file that
// already ends in a blank line gets no second one.
TEST(IniFile, NewSectionsOnEmptyAndBlankEndedFiles) {
  IniFile empty;
  EXPECT_TRUE(empty.WriteString("A", "k", "v"));
  EXPECT_TRUE(empty.WriteString("B", "k", "v"));
  EXPECT_EQ(empty.Lines(), QStringList({"[A]", "k=v", "", "[B]", "k=v"}));

  IniFile lead = FromText("; only a comment\n\n");
  EXPECT_TRUE(lead.WriteString("A", "k", "v"));
  EXPECT_EQ(lead.Lines(), QStringList({"; only a comment", "", "[A]", "k=v"}));

  // A key added to a section that ends in blank lines and a comment.
  IniFile tail = FromText("[A]\nk=v\n; note\n\n\n[B]\n");
  // The comment counts as a non-blank line, so n goes after "; note", and the blank lines before
  // [B] stay where they are.
  EXPECT_TRUE(tail.WriteString("a", "n", "w"));
  EXPECT_EQ(tail.Lines(), QStringList({"[A]", "k=v", "; note", "n=w", "", "", "[B]"}));
}

// Refused: an empty or blank section, "]" or a line break in a section, an empty or blank key, "="
// in a key, a key starting with "[" or ";", a CR in a key, and a line break in a value. Each
// refusal leaves every line as it was.
TEST(IniFile, NamesThatCannotBeWrittenChangeNothing) {
  IniFile ini = FromText("[A]\nk=v\n");
  const QStringList before = ini.Lines();
  struct Case {
    QString section, key, value;
  } bad[] = {
      {"", "k", "v"},     {"  ", "k", "v"},    {"A]", "k", "v"},   {"A\nB", "k", "v"},
      {"A", "", "v"},     {"A", " ", "v"},     {"A", "k=1", "v"},  {"A", "[k", "v"},
      {"A", ";k", "v"},   {"A", "k\rx", "v"},   {"A", "k", "v\r\nx"}, {"A", "k", "\n"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section.toStdString() << "/" << c.key.toStdString();
    EXPECT_EQ(ini.Lines(), before);
  }
}

TEST(IniFile, EraseSectionAndDeleteKey) {
  IniFile ini = FromText("; head\n[A]\nk=1\nK=2\nj=3\n\n[b]\nx=1\n[a]\nk=4\n[C]\ny=2\n");
  // Only the first section named A is searched, and both k=1 and K=2 go because keys match
  // regardless of case; k=4 in the later [a] stays.
  ini.DeleteKey("a", "K");  // both lines of the key in the first [A]
  EXPECT_EQ(ini.Lines(),
            QStringList({"; head", "[A]", "j=3", "", "[b]", "x=1", "[a]", "k=4", "[C]", "y=2"}));
  ini.DeleteKey("nowhere", "k");
  ini.DeleteKey("A", "nothing");
  // The blank line that closed the first [A] goes with it, since a section's lines run up to the
  // next header.
  ini.EraseSection("A");  // every section of the name with all its lines
  EXPECT_EQ(ini.Lines(), QStringList({"; head", "[b]", "x=1", "[C]", "y=2"}));
  ini.EraseSection("missing");
  EXPECT_EQ(ini.Sections(), QStringList({"b", "C"}));
}

// The single byte after "Caf" loads as é. Save ends every line with CRLF, the LF lines read in
// included, and encodes the euro sign as one byte in the same codec. Reloading gives identical
// lines.
TEST(IniFile, SavedFileHasExactBytesAndReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("corvbase.ini");
  // Existing file with LF endings and a Windows-1252 character.
  PutBytes(path, "; keep me\n[Main]\nName=Caf\xe9\nPath=C:\\a\\b\n");
  IniFile ini;
  ASSERT_EQ(ini.Load(path), TextCodec::ReadResult::Ok);
  EXPECT_EQ(ini.ReadString("main", "name"), QString::fromUtf8("Caf\u00e9"));
  EXPECT_TRUE(ini.WriteString("Main", "Path", "\\\\server\\share\\plan,1"));
  EXPECT_TRUE(ini.WriteString("Main", "Euro", QString::fromUtf8("\u20ac 5")));
  EXPECT_TRUE(ini.WriteString("Second", "Quote", "\"x\""));
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(FileBytes(path),
            QByteArray("; keep me\r\n[Main]\r\nName=Caf\xe9\r\nPath=\\\\server\\share\\plan,1\r\n"
                       "Euro=\x80 5\r\n\r\n[Second]\r\nQuote=\"x\"\r\n"));
  IniFile back(path);
  ASSERT_EQ(back.Load(), TextCodec::ReadResult::Ok);
  EXPECT_EQ(back.ReadString("MAIN", "PATH"), "\\\\server\\share\\plan,1");
  EXPECT_EQ(back.ReadString("second", "quote"), "\"x\"");
  EXPECT_EQ(back.Lines(), ini.Lines());
}

// Load reports Missing, leaves no lines and keeps the name, so Save can create the file.
TEST(IniFile, MissingFileIsEmptyAndCanBeCreated) {
  QTemporaryDir dir;
  const QString path = dir.filePath("new.ini");
  IniFile ini;
  EXPECT_EQ(ini.Load(path), TextCodec::ReadResult::Missing);
  EXPECT_TRUE(ini.Lines().isEmpty());
  EXPECT_EQ(ini.FileName(), path);
  ini.WriteString("S", "k", "v");
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(FileBytes(path), QByteArray("[S]\r\nk=v\r\n"));
}

// In every case, a failed save leaves the old bytes on disk and reports a message.
TEST(IniFile, FailedSaveKeepsTheOldFileAndIsReported) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.ini");
  PutBytes(path, "[S]\r\nk=old\r\n");
  IniFile ini;
  ASSERT_EQ(ini.Load(path), TextCodec::ReadResult::Ok);

  // A character the codec cannot hold.
  ini.WriteString("S", "k", QString::fromUtf8("\u0416"));
  QString error;
  EXPECT_FALSE(ini.Save(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(FileBytes(path), QByteArray("[S]\r\nk=old\r\n"));

  // A folder that does not exist.
  ini.WriteString("S", "k", "new");
  error.clear();
  EXPECT_FALSE(ini.SaveAs(dir.filePath("no/such/folder/x.ini"), &error));
  EXPECT_FALSE(error.isEmpty());
  // An IniFile that never got a name has nowhere to save to.
  EXPECT_FALSE(IniFile().Save(&error));  // no file name at all
  EXPECT_EQ(FileBytes(path), QByteArray("[S]\r\nk=old\r\n"));
}

// A failed load empties the lines it held before rather than keeping them.
TEST(IniFile, UnreadableFileIsReportedAsFailed) {
  QTemporaryDir dir;
  // A folder in place of the file cannot be read as one.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  IniFile ini = FromText("[old]\nk=v\n");
  QString error;
  EXPECT_EQ(ini.Load(dir.filePath("folder.ini"), &error), TextCodec::ReadResult::Failed);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(ini.Lines().isEmpty());
}

// An update file of 32,000 sections (names in any letter case, comments and
// unknown lines between them, a later section repeating an earlier name):
// every section is found, the first of a name counts, and sections written
// or erased afterwards are found or gone.
TEST(IniFile, ManySectionsAreEachFound) {
  // Odd numbers are written in upper case, every third section gets a RunSetup line, and a
  // lower-case copy of section 5 comes last, so Sections counts 32,000 names rather than 32,001
  // headers.
  constexpr int kSections = 32000;
  QStringList lines{QStringLiteral("; published updates")};
  for (int n = 0; n < kSections; ++n) {
    const QString name = QStringLiteral("Update%1").arg(n, 6, 10, QLatin1Char('0'));
    lines << QLatin1Char('[') + (n % 2 ? name.toUpper() : name) + QLatin1Char(']');
    lines << QStringLiteral("Date=%1").arg(20000000 + n) << QStringLiteral("; note %1").arg(n);
    if (n % 3 == 0) lines << QStringLiteral("RunSetup=\\\\server\\setup\\%1").arg(n);
  }
  lines << QStringLiteral("[update000005]") << QStringLiteral("Date=later copy");
  IniFile ini;
  ini.SetLines(lines);
  EXPECT_EQ(ini.Lines(), lines) << "every line kept as it was";
  EXPECT_EQ(ini.Sections().size(), kSections);

  for (int n = 0; n < kSections; ++n) {
    // The name is asked for in mixed case, so the lookup has to ignore case across all the
    // sections.
    const QString name = QStringLiteral("uPdAtE%1").arg(n, 6, 10, QLatin1Char('0'));
    ASSERT_EQ(ini.ReadString(name, QStringLiteral("date")), QString::number(20000000 + n)) << n;
    ASSERT_EQ(ini.ReadString(name, QStringLiteral("RunSetup")),
              n % 3 == 0 ? QStringLiteral("\\\\server\\setup\\%1").arg(n) : QString())
        << n;
  }
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Update032000")));

  ASSERT_TRUE(ini.WriteString(QStringLiteral("Update032000"), QStringLiteral("Date"), QStringLiteral("20991231")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("UPDATE032000"), QStringLiteral("Date")), "20991231");
  ini.EraseSection(QStringLiteral("update000005"));  // both sections of the name
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Update000005")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Update000006"), QStringLiteral("Date")), "20000006");
  EXPECT_EQ(ini.ReadString(QStringLiteral("Update032000"), QStringLiteral("Date")), "20991231");
  // 32,000 sections plus Update032000 minus Update000005 leaves the count at 32,000.
  EXPECT_EQ(ini.Sections().size(), kSections);
  ASSERT_TRUE(ini.WriteString(QStringLiteral("Update000005"), QStringLiteral("Date"), QStringLiteral("again")));
  // Section 5 is written again after being erased, so it goes at the end, spelled as in this
  // write.
  EXPECT_EQ(ini.Sections().last(), "Update000005");
  EXPECT_EQ(ini.ReadString(QStringLiteral("update000005"), QStringLiteral("Date")), "again");
}

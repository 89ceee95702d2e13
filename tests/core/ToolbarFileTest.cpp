/*
 * Exercises reading and writing icon toolbar files through TKVToolbar: a header, then one line per
 * icon with its fields split by the divider byte. Reading appends an eraser icon after the file's
 * icons, and saving leaves it out. The fixture points the program folder at a temporary directory
 * and installs a message recorder and a scripted file chooser; TearDown undoes each of these so no
 * test sees another's state. Failures come out as EAbort carrying a message number in its text,
 * and a failed read leaves the icons already set up untouched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../common/Fifo.h"
#include "../common/MessageRecorder.h"
#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModFiles.h"
#include "ModGlobal.h"
#include "ModProg.h"
#include "ModToolbar.h"
#include "TextCodec.h"

namespace {

const QByteArray D("\xFE");
// The header as the reader accepts it and SaveToolbar writes it back: a version and title line,
// then a line opening with three dividers.
const QByteArray kHeader = "Corvalen v4.0 Icon Toolbar File\r\n\xFE\xFE\xFE" "DO NOT MODIFY THIS FILE\r\n";
// Each line holds code, mask letter, description and a column-icon flag; the last description
// holds non-ASCII bytes whose decoded text is checked below.
const QByteArray kIconLines =
    "GA" + D + "M" + D + "Bank holiday" + D + "Y\r\n"
    "CD" + D + "D" + D + "Blue" + D + "\r\n"
    "MB" + D + "L" + D + "Board meeting" + D + "\r\n"
    "SQ" + D + "L" + D + "Night \xE9t\xE9" + D + "\r\n";

// Creates missing parent folders first, so tests can write into nested paths such as pics/ or
// shared/Icons/.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

// Stands in for the file dialog: it records each request and hands out queued paths in order, then
// an empty path once the queue is used up.
class ScriptedChooser : public TFileChooser {
 public:
  QStringList paths;
  QList<TFileDialogRequest> requests;
  QString Choose(const TFileDialogRequest& r) override {
    requests << r;
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
};

class ToolbarFile : public ::testing::Test {
 protected:
  // Prog and the file chooser are globals the toolbar code reads, so each test installs its own;
  // ResetLastFolder runs at setup and teardown alike.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.filePath("prog"));
    QDir().mkpath(dir.filePath("prog"));
    prog.SetPresenter(recorder);
    Prog = &prog;
    SetFileChooser(&chooser);
    ResetLastFolder();
  }
  void TearDown() override {
    SetProgramFolder(QString());
    Prog = nullptr;
    SetFileChooser(nullptr);
    ResetLastFolder();
  }
  QString Path(const QString& name) { return dir.filePath(name); }

  QTemporaryDir dir;
  // Codes and routines of the messages shown.
  QStringList Shown() const {
    QStringList out;
    for (const TMessageBox& b : recorder->Shown) out << QString("%1 %2").arg(b.Code).arg(b.Routine);
    return out;
  }

  TProg prog;
  std::shared_ptr<TMessageRecorder> recorder = std::make_shared<TMessageRecorder>();
  ScriptedChooser chooser;
};

}  // namespace

TEST_F(ToolbarFile, ReadsNIconLinesAsNPlusOneIconsAndWritesTheSameBytes) {
  const QString in = Path("team.tlb"), out = Path("copy.tlb");
  WriteBytes(in, kHeader + kIconLines);
  TKVToolbar t;
  t.TlbFile = in;
  t.ReadExternalToolbarFile();
  // Four icon lines give five icons, because the reader appends the ** Clear eraser after the last
  // one; mask letter D reads as 2.
  ASSERT_EQ(t.Count(), 5);
  EXPECT_EQ(t.GetIcon(0).Code, "GA");
  EXPECT_TRUE(t.GetIcon(0).ColumnIcon);
  EXPECT_EQ(t.GetIcon(1).Mask, 2);
  EXPECT_EQ(t.GetIcon(2).Description, "Board meeting");
  EXPECT_EQ(t.GetIcon(3).Description, QString::fromUtf8("Night été"));
  EXPECT_EQ(t.GetIcon(4).Code, "**");
  EXPECT_EQ(t.GetIcon(4).Description, "Clear");
  EXPECT_TRUE(t.IsColumnIcon("GA"));

  // With an empty version argument the written header equals kHeader, so the copy matches the
  // input byte for byte without the eraser.
  t.SaveToolbar(out, QString());
  EXPECT_EQ(ReadBytes(out), kHeader + kIconLines);
}

TEST_F(ToolbarFile, ALargeFileReadsEveryLineInOrder) {
  QByteArray bytes = kHeader;
  const int n = 20000;
  // Twenty thousand numbered descriptions show that no line is dropped or reordered and that the
  // eraser still lands at index n.
  for (int i = 0; i < n; ++i)
    bytes += "GA" + D + "M" + D + QByteArray::number(i) + D + "\r\n";
  WriteBytes(Path("large.tlb"), bytes);
  TKVToolbar t;
  t.TlbFile = Path("large.tlb");
  t.ReadExternalToolbarFile();
  ASSERT_EQ(t.Count(), n + 1);
  EXPECT_EQ(t.GetIcon(0).Description, "0");
  EXPECT_EQ(t.GetIcon(n - 1).Description, QString::number(n - 1));
  EXPECT_EQ(t.GetIcon(n).Code, "**");
}

TEST_F(ToolbarFile, DataFileTitleAndOlderHeaderAreAccepted) {
  WriteBytes(Path("old.tlb"), "Corvalen v3.1 Icon Data File\r\n" + kIconLines);
  TKVToolbar t;
  t.TlbFile = Path("old.tlb");
  t.ReadExternalToolbarFile();
  EXPECT_EQ(t.Count(), 5);
}

// Blank and whitespace-only lines after the last icon are skipped, so the eraser stays at index 4.
TEST_F(ToolbarFile, TrailingBlankLinesAreNotIcons) {
  WriteBytes(Path("t.tlb"), kHeader + kIconLines + "\r\n   \r\n\r\n");
  TKVToolbar t;
  t.TlbFile = Path("t.tlb");
  t.ReadExternalToolbarFile();
  EXPECT_EQ(t.Count(), 5);
  EXPECT_EQ(t.GetIcon(4).Code, "**");
}

TEST_F(ToolbarFile, DamagedFilesFailWithMessageOneAndLeaveTheSet) {
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", ""},
      {"no version header", "Some Icon Toolbar File\r\n" + kIconLines},
      {"no title", "Corvalen v4.0\r\n" + kIconLines},
      {"truncated inside a line", kHeader + kIconLines + "GB" + D},
      {"five fields", kHeader + "UA" + D + "M" + D + "Mine" + D + "Y" + D + "a.bmp\r\n"},
      {"two fields", kHeader + "GA" + D + "M\r\n"},
      {"blank line between icons", kHeader + "GA" + D + "M" + D + "x\r\n\r\nGB" + D + "M" + D + "y\r\n"},
      {"other divider", kHeader + "GA|M|Bank holiday|Y\r\nCD|D|Blue|\r\n"},
      {"binary", QByteArray("\x00\x01\x02\xFF\xFE", 5)},
  };
  // Each damaged file must abort with text 1 and leave the 37 defaults, GA first; blank lines are
  // accepted only at the end of the file, not between icons.
  for (const Case& c : cases) {
    WriteBytes(Path("bad.tlb"), c.bytes);
    TKVToolbar t;
    t.SetUpDefaultIcons();
    t.TlbFile = Path("bad.tlb");
    try {
      t.ReadExternalToolbarFile();
      ADD_FAILURE() << c.what << ": read without failure";
    } catch (const EAbort& e) {
      EXPECT_EQ(e.Text, "1") << c.what;
    }
    EXPECT_EQ(t.Count(), 37) << c.what;
    EXPECT_EQ(t.GetIcon(0).Code, "GA") << c.what;
  }
  TKVToolbar missing;
  missing.TlbFile = Path("not-there.tlb");
  EXPECT_THROW(missing.ReadExternalToolbarFile(), EAbort);
}

TEST_F(ToolbarFile, SaveLeavesOutErasersAndCleansTexts) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  TKVIcon icon = t.GetIcon(1);
  // The saved description is Leave askedfor: CR LF becomes a single space and the divider is
  // dropped, and the same text reads back.
  icon.Description = "Leave\r\nasked" + FieldDivider + "for";
  t.SetIcon(1, icon);
  t.SaveToolbar(Path("s.tlb"), "Corvalen v3.2");
  const QByteArray bytes = ReadBytes(Path("s.tlb"));
  EXPECT_TRUE(bytes.startsWith("Corvalen v3.2 Icon Toolbar File\r\n"));
  EXPECT_TRUE(bytes.contains("GB" + D + "M" + D + "Leave askedfor" + D + "\r\n"));
  EXPECT_FALSE(bytes.contains("**"));
  EXPECT_FALSE(bytes.contains("Clear"));

  TKVToolbar back;
  back.TlbFile = Path("s.tlb");
  back.ReadExternalToolbarFile();
  EXPECT_EQ(back.Count(), 37);
  EXPECT_EQ(back.GetIcon(1).Description, "Leave askedfor");
}

// An unwritable path and an empty path both abort with text 18, and the icons in memory stay as
// they were.
TEST_F(ToolbarFile, SaveFailureRaisesEighteen) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  for (const QString& path : {Path("no/such/folder/x.tlb"), QString()}) {
    try {
      t.SaveToolbar(path, QString());
      ADD_FAILURE() << "saved to " << path.toStdString();
    } catch (const EAbort& e) {
      EXPECT_EQ(e.Text, "18");
    }
  }
  EXPECT_EQ(t.Count(), 37);
}

TEST_F(ToolbarFile, CustomIconBitmapsRoundTripWhenFound) {
  WriteBytes(Path("pics/u20.bmp"), "x");
  WriteBytes(Path("pics/u18.bmp"), "y");
  // An empty column flag, then two bitmap paths; both files exist, so they are kept and written
  // back unchanged, and the set is this icon plus the eraser.
  const QByteArray line = "UA" + D + "M" + D + "Mine" + D + D + Path("pics/u20.bmp").toLatin1() + D +
                          Path("pics/u18.bmp").toLatin1() + "\r\n";
  WriteBytes(Path("c.tlb"), kHeader + line);
  TKVToolbar t;
  t.TlbFile = Path("c.tlb");
  t.ReadExternalToolbarFile();
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.GetIcon(0).ToolbarBitmapFile, Path("pics/u20.bmp"));
  t.SaveToolbar(Path("c2.tlb"), QString());
  EXPECT_EQ(ReadBytes(Path("c2.tlb")), kHeader + line);
}

TEST_F(ToolbarFile, FindBitmapFileLooksInEachFolderInOrder) {
  TKVToolbar t;
  t.PlannerFile = Path("planners/office.kvf");
  t.TlbFile = Path("shared/team.tlb");
  const QString stored = "  C:\\Users\\ann\\Pictures\\logo20.bmp ";
  const QString places[] = {Path("planners/logo20.bmp"),       Path("prog/logo20.bmp"),
                            Path("planners/Icons/logo20.bmp"), Path("prog/Icons/logo20.bmp"),
                            Path("shared/logo20.bmp"),         Path("shared/Icons/logo20.bmp")};
  for (const QString& p : places) WriteBytes(p, "bmp");
  // The stored path is trimmed; once it is gone, its file name is sought in the six places in this
  // order. Deleting each hit exposes the next, and with none left the result is empty.
  for (const QString& p : places) {
    EXPECT_EQ(t.FindBitmapFile(stored), p);
    QFile::remove(p);
  }
  EXPECT_EQ(t.FindBitmapFile(stored), QString());

  // The stored path itself comes first when it still exists.
  WriteBytes(Path("here/logo20.bmp"), "bmp");
  WriteBytes(Path("planners/logo20.bmp"), "bmp");
  // A stored path that still exists, once trimmed, wins over the copy beside the planner; an empty
  // stored path finds nothing.
  EXPECT_EQ(t.FindBitmapFile(" " + Path("here/logo20.bmp") + " "), Path("here/logo20.bmp"));
  EXPECT_EQ(t.FindBitmapFile(QString()), QString());
}

TEST_F(ToolbarFile, SetUpIconSetDefaultAndSpecified) {
  TKVToolbar t;
  // Default and unknown text both give mode 0 with 37 built-in icons, Specified gives mode 1 and
  // stays empty, and none of them shows a message.
  t.SetUpIconSet("Default");
  EXPECT_EQ(t.IconSetMode, 0);
  EXPECT_EQ(t.Count(), 37);
  TKVToolbar s;
  s.SetUpIconSet("Specified");
  EXPECT_EQ(s.IconSetMode, 1);
  EXPECT_EQ(s.Count(), 0);  // the planner file's reader fills it
  TKVToolbar other;
  other.SetUpIconSet("Whatever");
  EXPECT_EQ(other.IconSetMode, 0);
  EXPECT_EQ(other.Count(), 37);
  EXPECT_TRUE(recorder->Shown.empty());
}

TEST_F(ToolbarFile, SetUpIconSetWithoutPathUsesTheStandardFile) {
  WriteBytes(Path("prog/corvbase.tlb"), kHeader + kIconLines);
  // TlbFile with no path, bare or with an empty value, uses corvbase.tlb in the program folder and
  // sets mode 2.
  for (const QString& text : {QStringLiteral("TlbFile"), QStringLiteral("TlbFile=")}) {
    TKVToolbar t;
    t.SetUpIconSet(text);
    EXPECT_EQ(t.IconSetMode, 2);
    EXPECT_EQ(t.TlbFile, JoinPath(Path("prog"), "corvbase.tlb"));
    EXPECT_EQ(t.Count(), 5);
    EXPECT_FALSE(t.FileError);
  }
  EXPECT_TRUE(recorder->Shown.empty());
}

TEST_F(ToolbarFile, MissingToolbarFileAsksAndFallsBackToDefault) {
  TKVToolbar t;
  // With no answers queued, a missing file shows message 1 naming the path in brackets, sets
  // FileError and falls back to Default.
  t.SetUpIconSet("TlbFile=" + Path("gone.tlb"));
  EXPECT_EQ(Shown(), QStringList{"1 SetIconSet"});
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[" + Path("gone.tlb") + "]"));
  EXPECT_TRUE(t.FileError);
  EXPECT_EQ(t.IconSetMode, 0);
  EXPECT_EQ(t.Count(), 37);
  EXPECT_EQ(t.GetIconSetForFile(), "Default");
}

TEST_F(ToolbarFile, MissingToolbarFileLetsTheUserPickAnother) {
  WriteBytes(Path("found/team.tlb"), kHeader + kIconLines);
  // Trace: message 1 names the old path and Yes opens the chooser, which returns empty; message 1
  // again shows [], and Yes now yields found/team.tlb, read in mode 2. FileError stays set even
  // though a file was found.
  recorder->Answers = {mrYes, mrYes, mrNo};
  chooser.paths = {QString(), Path("found/team.tlb")};  // first cancelled
  TKVToolbar t;
  t.SetUpIconSet("TlbFile=C:\\Old\\team.tlb");
  EXPECT_EQ(Shown(), (QStringList{"1 SetIconSet", "1 SetIconSet"}));
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[C:\\Old\\team.tlb]"));
  EXPECT_TRUE(recorder->Shown[1].Text.contains("file specified for this planner, [],"));
  ASSERT_EQ(chooser.requests.size(), 2);
  EXPECT_EQ(chooser.requests[0].Filters.value(0), "Toolbar symbols files (*.tlb)");
  EXPECT_EQ(t.IconSetMode, 2);
  EXPECT_EQ(t.TlbFile, Path("found/team.tlb"));
  EXPECT_EQ(t.Count(), 5);
  EXPECT_TRUE(t.FileError);
}

// A toolbar file that is a FIFO or far larger than any real one (icon lines
// on and on) fails as a damaged one does, unread.
TEST_F(ToolbarFile, FifoOrOversizedFileFailsWithMessageOneUnread) {
  const QString fifo = Path("pipe.tlb");
  ASSERT_TRUE(MakeFifo(fifo));
  const QByteArray icon = "GA" + D + "M" + D + "Bank holiday" + D + "\r\n";
  // One icon more than fits in TextCodec::kSideFileLimit makes the file too large, so it is
  // refused unread, like the FIFO.
  WriteBytes(Path("large.tlb"), kHeader + icon.repeated(TextCodec::kSideFileLimit / icon.size() + 1));
  for (const QString& path : {fifo, Path("large.tlb")}) {
    SCOPED_TRACE(path.toStdString());
    TKVToolbar t;
    t.SetUpDefaultIcons();
    t.TlbFile = path;
    const QString failure = RunBesideFifo(fifo, [&] {
      try {
        t.ReadExternalToolbarFile();
      } catch (const EAbort& e) {
        return e.Text;
      }
      return QStringLiteral("read");
    });
    EXPECT_EQ(failure, "1");
    EXPECT_EQ(t.Count(), 37);
  }
}

// A toolbar file swapped between a FIFO and a regular file while it is read
// again and again: each read takes its icons or fails with message 1, and
// none waits on the FIFO it happened to open.
TEST_F(ToolbarFile, FileTurningIntoAFifoWhileItIsReadNeverHangs) {
  const QByteArray icon = "GA" + D + "M" + D + "Bank holiday" + D + "\r\n";
  const TFifoSwapper swapper(Path("swapped.tlb"), kHeader + icon);
  ASSERT_TRUE(swapper.Ready());
  // Each read runs while the swapper flips the path; it must either load or abort with text 1, and
  // it must return rather than block.
  RaceBesideFifo(swapper, 300, [&](int) {
    TKVToolbar t;
    t.SetUpDefaultIcons();
    t.TlbFile = Path("swapped.tlb");
    try {
      t.ReadExternalToolbarFile();
    } catch (const EAbort& e) {
      EXPECT_EQ(e.Text, "1");
    }
  });
}

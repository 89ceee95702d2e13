// Files that are no planner are refused before they are read whole: what is
// not a regular file at once, a large file from its first and last lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "ModFiles.h"
#include "ModPlannerFileProbe.h"
#include "PlannerFileTestSupport.h"

namespace {

// D is the divider character 254 as TextCodec encodes it; three in a row (DDD) begin the comment
// lines and the marker lines of a planner file.
const QByteArray D = TextCodec::Encode(QString(QChar(254)));
const QByteArray DDD = D + D + D;
// 3 << 30 = 3221225472 bytes, the size that sparse files are grown to; it is past what a 32-bit
// signed size can hold.
constexpr qint64 kThreeGB = qint64(3) << 30;

// The small fixture planner (with comments) made large by comment lines in
// front of its grid, which the read drops.
QByteArray LargePlanner() {
  QFile f(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  QByteArray filler;
  // Filler lines are added until they reach 3 * conProbeBytes, so the planner returned passes the
  // size check in the loop below with room to spare.
  for (int i = 0; filler.size() < 3 * PlannerFile::conProbeBytes; ++i)
    filler += DDD + "filler line " + QByteArray::number(i) + "\r\n";
  // The filler goes in front of the grid's comment line. indexOf gives -1 when that line is
  // missing, which the EXPECT_GT catches before insert is called.
  const qsizetype grid = bytes.indexOf(DDD + "Grid data");
  EXPECT_GT(grid, 0);
  return bytes.insert(grid, filler);
}

// Whole lines are repeated until the size is reached or passed. The result is never shorter than
// size, and a size of 0 gives an empty array.
QByteArray Filler(qint64 size) {
  QByteArray lines;
  while (lines.size() < size) lines += "some text that is no planner\r\n";
  return lines;
}

QByteArray Random(qint64 size) {
  QByteArray bytes(size, Qt::Uninitialized);
  // The fixed seed gives the same bytes on every run, so a failing case can be repeated;
  // Uninitialized is enough because each byte is overwritten.
  QRandomGenerator rng(42);
  for (char& c : bytes) c = static_cast<char>(rng.bounded(256));
  return bytes;
}

}  // namespace

class PlannerFileProbe : public ::testing::Test {
 protected:
  // WriteOnly truncates, so a name can be used again. A non-zero resizeTo grows the file past the
  // written bytes, and 0 leaves it as written.
  QString Make(const char* name, const QByteArray& bytes, qint64 resizeTo = 0) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    if (resizeTo) {
      EXPECT_TRUE(f.resize(resizeTo));  // a sparse tail of zeros
    }
    return path;
  }
  // A fresh planner reads the file, and its read code is returned so that each case can be checked
  // as a number.
  int Read(const QString& path) {
    TPlanner p;
    p.SetFilePath(path);
    p.ReadPlanner();
    return p.ErrorFileRead();
  }

  TDividerGuard divider_;
  TFileEnvironment env_;
  // QTemporaryDir removes the folder and all it holds when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(PlannerFileProbe, WhatIsNoRegularFileIsRefusedAtOnce) {
  const QString fifo = dir_.filePath("pipe.kvf");
  // QProcess::execute returns the exit code of mkfifo, or a negative value if it cannot be
  // started, so any failure stops the test here.
  ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
  const struct {
    const char* name;
    QString path;
  } cases[] = {{"a FIFO", fifo}, {"a device", QStringLiteral("/dev/zero")}, {"a folder", dir_.path()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A read that opened the FIFO would wait for a writer for ever: it is
    // run aside, and given one if it has not returned after a long while.
    auto read = std::async(std::launch::async, [this, &c] { return Read(c.path); });
    // Opening the FIFO for writing releases a read that is blocked opening it. The test then waits
    // for that read to end before it fails.
    if (read.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      QFile writer(fifo);
      writer.open(QIODevice::WriteOnly);
      read.wait();
      FAIL() << "the read waited on the FIFO";
    }
    // The FIFO, the device and the folder must all give read code 4, and neither recogniser may
    // accept them.
    EXPECT_EQ(read.get(), 4);
    EXPECT_FALSE(IsPlannerFile(c.path));
    EXPECT_FALSE(IsToolbarFile(c.path));
  }
}

TEST_F(PlannerFileProbe, LargeFileIsJudgedByItsFirstAndLastLines) {
  const QByteArray end = DDD + "End of file\r\n";
  const QByteArray marker = DDD + "DO NOT MODIFY THIS FILE\r\n";
  const QByteArray planner = LargePlanner();
  QByteArray padded = planner;
  padded.replace("Corvalen v4.0\r\n", "  Corvalen v4.0 \r\n");
  // This file declares "###" as its divider. In the table below, the probe accepts it with code 0
  // but the read refuses it with code 5.
  QByteArray otherDivider = "Corvalen v4.0\r\n###DO NOT MODIFY THIS FILE\r\n" + Filler(200000) + "###End of file\r\n";
  const struct {
    const char* name;
    QByteArray bytes;
    qint64 sparseTo;
    int probe;  // what the first and last lines tell
    int read;   // the read's code
  } cases[] = {
      {"a large planner", planner, 0, 0, 0},
      {"its header with blanks around", padded, 0, 0, 0},
      {"its lines ending in LF alone", QByteArray(planner).replace("\r\n", "\n"), 0, 0, 0},
      {"its lines ending in CR alone", QByteArray(planner).replace("\r\n", "\r"), 0, 0, 0},
      {"a blank divider declared", QByteArray(planner).replace(DDD.left(1), " "), 0, 5, 5},
      {"3 GB of nothing", {}, kThreeGB, 5, 5},
      {"a header and 3 GB of nothing", "Corvalen v4.0\r\n" + marker, kThreeGB, 5, 5},
      {"1 MB of random bytes", Random(1 << 20), 0, 5, 5},
      {"text with an end marker but no header", "Hello\r\n" + marker + Filler(200000) + end, 0, 3, 3},
      {"a header followed by an empty line", "Corvalen v4.0\r\n\r\n" + Filler(200000) + end, 0, 4, 4},
      {"a line after the end marker", planner + "\r\n", 0, 5, 5},
      {"a last line longer than is looked at", planner + QByteArray(100000, 'x') + "\r\n", 0, 5, 5},
      {"another divider declared", otherDivider, 0, 0, 5},
      {"another divider's end marker", QByteArray(otherDivider).replace("###End", DDD + "End"), 0, 5, 5},
      {"a first line longer than is looked at", QByteArray(100000, 'x') + "\r\n" + Filler(100000) + end, 0, 0, 3},
      {"... ending in no end marker of any divider", QByteArray(100000, 'x') + "\r\n" + Filler(100000) + "xyzEnd of file",
       0, 5, 5},
  };
  // The table's probe and read columns differ only for "another divider declared" (0 and 5) and
  // for the long first line (0 and 3).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case is written to the same name, and it is removed again after it is checked, so the
    // sparse 3 GB files do not pile up.
    const QString path = Make("large.kvf", c.bytes, c.sparseTo);
    // Each case must exceed two probe windows, so the probe sees the first and last bytes of the
    // file and never all of it.
    ASSERT_GT(QFileInfo(path).size(), 2 * PlannerFile::conProbeBytes);
    EXPECT_EQ(PlannerFile::ProbeCode(path, QString(QChar(254))), c.probe);
    EXPECT_EQ(Read(path), c.read);
    QFile::remove(path);
  }
}

TEST_F(PlannerFileProbe, RecognitionReadsOnlyTheFirstLine) {
  // Each file holds one header line and then close to 3 GB of zeros, so the answer has to come
  // from the first line alone.
  const QString planner = Make("big.kvf", "Corvalen v3.2\r\n", kThreeGB);
  EXPECT_TRUE(IsPlannerFile(planner));
  const QString toolbar = Make("big.tlb", "Corvalen v4.0 Icon Toolbar File\r\n", kThreeGB);
  EXPECT_TRUE(IsToolbarFile(toolbar));
  EXPECT_FALSE(IsPlannerFile(toolbar));
  const QString nothing = Make("nothing.kvf", {}, kThreeGB);
  EXPECT_FALSE(IsPlannerFile(nothing));
  EXPECT_FALSE(IsToolbarFile(nothing));
  // A header followed by 200000 blanks before its line end is refused, while a line ended by LF
  // alone, or by no line end at all, is accepted.
  EXPECT_FALSE(IsPlannerFile(Make("long.kvf", "Corvalen v4.0" + QByteArray(200000, ' ') + "\r\n")));
  EXPECT_TRUE(IsPlannerFile(Make("lf.kvf", "Corvalen v2.1\nrest")));
  EXPECT_TRUE(IsPlannerFile(Make("one.kvf", "Corvalen v3.0")));
}

// The divider a file declares, told from its first bytes only.
TEST_F(PlannerFileProbe, DeclaredDividerIsToldFromTheFirstBytes) {
  // The declaring line is "~~~" followed by the encoded text of DoNotModifyText, so "~" is the
  // divider expected from it.
  const QByteArray declare = "~~~" + TextCodec::Encode(PlannerFile::DoNotModifyText());
  struct Case {
    const char* name;
    QByteArray bytes;
    std::optional<QString> expected;
  };
  const std::vector<Case> cases = {
      {"declares", "Corvalen v4.0\r\n" + declare + "\r\nrest\r\n", QStringLiteral("~")},
      {"declares none", "Corvalen v4.0\r\nTitle\r\n", QString()},
      {"one short line", "Corvalen v4.0", QString()},
      {"first line past the bytes looked at", QByteArray(2 * PlannerFile::conProbeBytes, 'x') + "\n" + declare + "\n",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlannerFile::DeclaredDividerOfFile(Make(c.name, c.bytes)), c.expected);
  }
  // A folder and a path that does not exist both give nullopt, the same as a first line too long
  // to look at.
  EXPECT_EQ(PlannerFile::DeclaredDividerOfFile(dir_.path()), std::nullopt);
  EXPECT_EQ(PlannerFile::DeclaredDividerOfFile(dir_.filePath("missing")), std::nullopt);
}

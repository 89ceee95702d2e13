#include <gtest/gtest.h>

#include <QDir>
#include "../common/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>

#include "ModPlanner.h"
#include "PlannerTestSupport.h"

namespace {

QByteArray Fixture(const QString& name) {
  QFile f(QDir(QStringLiteral(CORV_TEST_DATA)).filePath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OldFileDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
  }
  int ReadBytes(const QByteArray& bytes, TPlanner& p) {
    const QString path = dir.filePath(QString("damaged%1.kvf").arg(++files));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    p.SetFilePath(path);
    p.ReadPlanner();
    return p.ErrorFileRead();
  }
  int Read(const QByteArray& bytes) {
    TPlanner p;
    return ReadBytes(bytes, p);
  }
  QTemporaryDir dir;
  TRecordingEnvironment env;
  int files = 0;
};

const QByteArray kD("\xFE");

}  // namespace

TEST_F(OldFileDamage, DamagedLinesGiveError5) {
  const struct {
    const char* fixture;
    QByteArray from, to;
  } cases[] = {
      // version 2.1: a first grid line shorter than a week, a note outside
      // the grid, positions and indexes outside the lists
      {"v21-old.kvf", "HH  X Z   \r\n", "HH\r\n"},
      {"v21-old.kvf", "\r\n2" + kD + "4" + kD, "\r\n12" + kD + "4" + kD},
      {"v21-old.kvf", "\r\n2" + kD + "4" + kD, "\r\n2" + kD + "10" + kD},
      {"v21-old.kvf", "\r\n21\r\n", "\r\n29\r\n"},
      {"v21-old.kvf", "\r\n21\r\n", "\r\n2x\r\n"},
      {"v21-old.kvf", "Ann" + kD + "A" + kD + "1", "Ann" + kD + "A" + kD + "3"},
      {"v21-old.kvf", "Ann" + kD + "A" + kD + "1", "Ann" + kD + "A" + kD + "-1"},
      {"v21-old.kvf", "\r\n2\r\nPink", "\r\n11\r\nPink"},
      {"v21-old.kvf", "\r\n3\r\nSales" + kD + "Ann", "\r\n2147483647\r\nSales" + kD + "Ann"},
      {"v21-old.kvf", "20240108", "2024x108"},
      // version 3: counts beyond the file, fields missing, bad numbers
      {"v32-ward.kvf", "\r\n3\r\nSales team", "\r\n-1\r\nSales team"},
      {"v32-ward.kvf", "\r\n3\r\nSales team", "\r\n99999999\r\nSales team"},
      {"v32-ward.kvf", "on file\r\n3", "on file\r\n2147483647"},
      {"v32-ward.kvf", "descriptions\r\n4", "descriptions\r\n-4"},
      {"v32-ward.kvf", "descriptions\r\n4", "descriptions\r\n4000000000"},
      {"v32-ward.kvf", "AM" + kD + "PM", "AM"},
      {"v32-ward.kvf", "Notes\r\n2", "Notes\r\n3"},
      {"v32-ward.kvf", "\r\n0" + kD + "1" + kD, "\r\n6" + kD + "1" + kD},
      {"v32-ward.kvf", "\r\n0" + kD + "1" + kD, "\r\n0" + kD + "999" + kD},
      {"v32-ward.kvf", "\r\n0" + kD + "1" + kD, "\r\nx" + kD + "1" + kD},
      {"v32-ward.kvf", "Part time" + kD + kD + kD + kD + kD, "Part time" + kD + kD + kD + kD},
      {"v32-ward.kvf", "Part time" + kD + kD + kD + kD + kD, "Part time" + kD + kD},
      {"v32-ward.kvf", "Part time" + kD + "||", "Part time" + kD + "31/02/2020" + kD},
      {"v32-ward.kvf", "20240127", "20230127"},
      {"v32-ward.kvf", "20240127", "99991231"},
      {"v32-ward.kvf", "\r\n0\r\n|||Planner start", "\r\nx\r\n|||Planner start"},
      // a grid cell holding the divider: written back, it could start a
      // line that reads as a comment
      {"v32-ward.kvf", "\r\n  GA\r\n", "\r\n  G|\r\n"},
      {"v32-ward.kvf", "\r\nSNSN\r\n", "\r\n||SN\r\n"},
      // a lone CR ends a line: inside a grid row, or after one, it would
      // shift the rows after it
      {"v32-ward.kvf", "\r\nSNSN\r\n", "\r\nSN\rSN\r\n"},
      {"v32-ward.kvf", "\r\nSN    SN\r\n", "\r\nSN  \r  SN\r\n"},
      {"v32-ward.kvf", "\r\n  GA\r\n", "\r\n  GA\r\r\n"},
      {"v21-old.kvf", "HH  X Z   \r\n", "HH  X\r Z   \r\n"},
      {"v21-old.kvf", "\r\n1   -\r\n", "\r\n1 \r  -\r\n"},
  };
  for (const auto& c : cases) {
    QByteArray bytes = Fixture(c.fixture);
    ASSERT_FALSE(bytes.isEmpty());
    QByteArray from = c.from, to = c.to;
    from.replace('|', kD);
    to.replace('|', kD);
    SCOPED_TRACE(QString::fromLatin1(c.fixture + QByteArray(": ") + from + " -> " + to).toStdString());
    if (!bytes.contains(from)) {
      ADD_FAILURE() << "fixture lacks the text to damage";
      continue;
    }
    bytes.replace(from, to);
    env.Messages.clear();
    EXPECT_EQ(Read(bytes), 5);
    ASSERT_FALSE(env.Messages.empty());
    EXPECT_EQ(env.Messages.back().Code, 0);
  }
}

TEST_F(OldFileDamage, TheLogLineNamesTheLineAndTheFile) {
  QByteArray bytes = Fixture("v32-ward.kvf");
  bytes.replace("on file\r\n3", "on file\r\nthree");
  TPlanner p;
  ASSERT_EQ(ReadBytes(bytes, p), 5);
  ASSERT_EQ(env.Messages.size(), 1u);
  // Line 26 of the cleaned lines: the header is line 0, then eleven
  // setting lines, the report count, twelve report lines and the flags.
  EXPECT_EQ(env.Messages[0].Routine, "Error reading v3 file on line 26 [three] in [" + p.FilePath() + "]");

  bytes = Fixture("v21-old.kvf");
  bytes.replace("\r\n21\r\n", "\r\n29\r\n");
  env.Messages.clear();
  TPlanner q;
  ASSERT_EQ(ReadBytes(bytes, q), 5);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Routine, "Error reading v2.1 file on line 10 [29] in [" + q.FilePath() + "]");
}

// Every shortened file (the end marker kept) is refused with a code, and
// never crashes or hangs the reader.
TEST_F(OldFileDamage, TruncatedFilesAreRefused) {
  for (const char* fixture : {"v21-old.kvf", "v30-clinic.kvf", "v31-default.kvf", "v32-ward.kvf"}) {
    const QList<QByteArray> lines = Fixture(fixture).split('\n');
    ASSERT_GT(lines.size(), 3);
    const QByteArray end = lines[lines.size() - 2] + "\n";  // the end marker line
    // Without the last element (empty after the final line break) and the
    // end marker, the file has lines.size() - 2 lines to cut.
    for (qsizetype keep = 1; keep < lines.size() - 2; ++keep) {
      QByteArray bytes;
      for (qsizetype i = 0; i < keep; ++i) bytes += lines[i] + "\n";
      bytes += end;
      SCOPED_TRACE(std::string(fixture) + " keeping " + std::to_string(keep));
      EXPECT_NE(Read(bytes), 0);
    }
  }
}

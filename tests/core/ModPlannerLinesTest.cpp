#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../common/QStringPrinter.h"
#include "../common/ResidentMemory.h"
#include "ModGlobal.h"
#include "ModPlannerLines.h"

TEST(PlannerLines, CleanDropsCommentsAndTrimsOnlyAboveGridData) {
  const QString m = CommentMarker;
  const auto cleaned = [](const QStringList& lines) {
    TPlannerLines l(lines);
    EXPECT_TRUE(l.Clean());
    return l.ToList();
  };
  EXPECT_EQ(cleaned({"Corvalen v4.0", m + "DO NOT MODIFY THIS FILE", "  Title one \t", m + "a comment", "\tsecond  ",
                     m + "Grid Data", "  grid line  ", m + "inside grid", " x ", EndMarker}),
            (QStringList{"Corvalen v4.0", "Title one", "second", "  grid line  ", " x "}));

  // Without a grid data comment nothing is trimmed.
  EXPECT_EQ(cleaned({" a ", m + "c", " b"}), (QStringList{" a ", " b"}));

  // Trimming stops at the last grid data comment, whatever its letter case;
  // a line of blanks only becomes empty.
  EXPECT_EQ(cleaned({" a ", m + "grid data", " \t ", " b ", m + "GRID DATA and more", " c ", m + "x", " d "}),
            (QStringList{"a", "", "b", " c ", " d "}));

  // A long list (cleaned in chunks side by side), longer than a 16-bit line
  // count holds: the same lines.
  QStringList many, expected;
  for (int i = 0; i < 70000; ++i) {
    if (i == 15000) {
      many.append(m + "Grid data");
      continue;
    }
    if (i % 7 == 0) {
      many.append(m + QString::number(i));
      continue;
    }
    many.append(" " + QString::number(i) + " ");
    expected.append(i < 15000 ? QString::number(i) : " " + QString::number(i) + " ");
  }
  EXPECT_TRUE(cleaned(many) == expected);

  TPlannerLines empty;
  EXPECT_FALSE(empty.Clean());
}

// A file read whole gives the lines the text codec splits it into, each
// line viewed in place; a missing file gives an empty list.
TEST(PlannerLines, ReadGivesTheFilesLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("p.kvf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("first\r\n\x80uro line\n\r\n  last  ");
  }
  TPlannerLines lines;
  ASSERT_EQ(lines.Read(path), TextCodec::ReadResult::Ok);
  EXPECT_EQ(lines.ToList(), (QStringList{"first", QString(QChar(0x20AC)) + "uro line", "", "  last  "}));
  EXPECT_EQ(lines.View(3), QStringLiteral("  last  "));
  EXPECT_EQ(lines.Read(dir.filePath("none")), TextCodec::ReadResult::Missing);
  EXPECT_TRUE(lines.isEmpty());
}

// A lone CR ends a line, as CR LF and LF do; a CR before an LF is part of
// that line's end. A line a lone CR ended is told apart in a file whose other
// lines end with LF, not in one whose lines all end with CR.
TEST(PlannerLines, ALoneCrEndsALine) {
  QTemporaryDir dir;
  const auto read = [&dir](const QByteArray& bytes, TPlannerLines& lines) {
    const QString path = dir.filePath("p.kvf");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    EXPECT_EQ(lines.Read(path), TextCodec::ReadResult::Ok);
  };
  TPlannerLines lines;
  read("one\r\ntwo\rthree\nfour\r\r\nfive\r", lines);
  EXPECT_EQ(lines.ToList(), (QStringList{"one", "two", "three", "four", "", "five"}));
  std::vector<bool> lone;
  for (qsizetype i = 0; i < lines.size(); ++i) lone.push_back(lines.EndsAtLoneCr(i));
  EXPECT_EQ(lone, (std::vector<bool>{false, true, false, true, false, true}));

  read("one\rtwo\rthree", lines);
  EXPECT_EQ(lines.ToList(), (QStringList{"one", "two", "three"}));
  EXPECT_FALSE(lines.EndsAtLoneCr(0)) << "every line of the file ends so";
}

TEST(PlannerLines, LinesGivenBackViewAsEmptyAndTheLinesBeforeThemStay) {
  TPlannerLines lines(QStringList{"head", "", "row one", "row two", "end"});
  lines.ReleaseFrom(3);
  EXPECT_EQ(lines.size(), 5) << "the lines keep their places";
  EXPECT_EQ(lines.ToList(), (QStringList{"head", "", "row one", "", ""}));
  EXPECT_EQ(lines.Untrimmed(2), QStringLiteral("row one"));
  lines.ReleaseFrom(7);
  EXPECT_EQ(lines.Untrimmed(2), QStringLiteral("row one")) << "past the last line nothing is given back";
}

// Lines given back leave the process at once: the reader of a large grid
// lets its text go as it makes the rows, and text left in the heap stayed
// resident beside them. The lines before stay as they were.
TEST(PlannerLines, LinesGivenBackLeaveTheProcessAtOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath("grid.kvf");
  constexpr int kLines = 40000;
  constexpr int kWidth = 500;
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kLines; ++i) {
      QByteArray line(kWidth, static_cast<char>('a' + i % 26));
      f.write(line + "\r\n");
    }
  }
  TPlannerLines lines;
  ASSERT_EQ(lines.Read(path), TextCodec::ReadResult::Ok);
  ASSERT_EQ(lines.size(), kLines);
  const long long held = ResidentBytes();
  // Given back in two steps, as a reader gives back the lines it has taken:
  // the second takes what the first kept of a large page given back in part.
  lines.ReleaseFrom(25000);
  EXPECT_EQ(lines.Untrimmed(24999), QString(kWidth, QChar('a' + 24999 % 26)));
  lines.ReleaseFrom(1000);
  const long long released = held - ResidentBytes();
  const long long text = 2LL * (kWidth + 2) * (kLines - 1000);
  EXPECT_GT(released, text * 9 / 10) << "gave back " << released << " of " << text << " bytes";
  EXPECT_EQ(lines.Untrimmed(999), QString(kWidth, QChar('a' + 999 % 26)));
  EXPECT_TRUE(lines.Untrimmed(1000).isEmpty());
  EXPECT_TRUE(lines.Untrimmed(kLines - 1).isEmpty());
}

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "../common/Fifo.h"
#include "../common/PlainLines.h"
#include "TextCodec.h"

TEST(TextCodec, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  bool ok = false;
  EXPECT_EQ(TextCodec::Encode(TextCodec::Decode(all), &ok), all);
  EXPECT_TRUE(ok);
  EXPECT_EQ(TextCodec::Decode(QByteArray(1, char(254))), QString(QChar(0xFE)));
  EXPECT_EQ(TextCodec::Decode(QByteArray(1, char(0x80))), QString(QChar(0x20AC)));
  EXPECT_EQ(TextCodec::Decode(QByteArray(1, char(0x9F))), QString(QChar(0x0178)));
}

TEST(TextCodec, CharacterOutsideCodePageIsReported) {
  bool ok = true;
  const QByteArray b = TextCodec::Encode(QString::fromUtf8("a\u0416b"), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(b, QByteArray("a?b"));
  QTemporaryDir dir;
  QString err;
  EXPECT_FALSE(TextCodec::WriteLines(dir.filePath("x.txt"), {QString::fromUtf8("\u0416")}, &err));
  EXPECT_FALSE(QFile::exists(dir.filePath("x.txt")));
  EXPECT_FALSE(err.isEmpty());
}

// What a file cannot hold is named: each character once, in order, a
// character of two UTF-16 units as one; nothing when all of it fits.
TEST(TextCodec, CharactersNotHeldAreNamedOnce) {
  const struct {
    QStringList Lines;
    const char* NotHeld;
  } cases[] = {
      {{}, ""},
      {{"plain", "Zo\u00eb pays 5 \u20ac \u2013 caf\u00e9"}, ""},
      {{"Ward \u0141\u00f3d\u017a", "\u0141ukasz"}, "\u0141 \u017a"},
      {{"smile \U0001F600 and \U0001F600", "\u0416"}, "\U0001F600 \u0416"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextCodec::CharactersNotHeld(c.Lines), QString::fromUtf8(c.NotHeld)) << c.NotHeld;
}

TEST(TextCodec, LinesSplitOnCrLfOrLfWithoutInventedLastLine) {
  struct Case {
    QString text;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\r\n", {"a\rb"}},
      {"\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextCodec::SplitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextCodec, WriteThenReadGivesTheSameLinesAndCrLfBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.txt");
  const QStringList lines{"Corvalen v4.0", QString(3, QChar(254)) + "x", "", "\u20ac"};
  ASSERT_TRUE(TextCodec::WriteLines(path, lines));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  EXPECT_TRUE(raw.startsWith("Corvalen v4.0\r\n\xfe\xfe\xfex\r\n\r\n\x80\r\n"));
  QStringList back;
  EXPECT_EQ(TextCodec::ReadLines(path, back), TextCodec::ReadResult::Ok);
  EXPECT_EQ(back, lines);
  EXPECT_EQ(TextCodec::ReadLines(dir.filePath("none"), back), TextCodec::ReadResult::Missing);
}

// Reading a file splits its bytes into lines and decodes each line on its
// own: every byte must come out as Decode gives it, wherever it stands (in
// long lines too, where the bytes are checked a block at a time), and the
// lines must be those SplitLines finds in the decoded text.
TEST(TextCodec, ReadLinesDecodesEveryByteAsDecodeDoes) {
  QByteArray raw;
  for (int line = 0; line < 40; ++line) {
    const int length = line * 37 % 700;
    for (int i = 0; i < length; ++i) {
      char b = static_cast<char>((line * 131 + i * 7) % 256);
      if (b == '\n' || b == '\r') b = 'x';
      raw.append(b);
    }
    raw.append(line % 3 == 0 ? "\n" : line % 3 == 1 ? "\r\n" : "\r\r\n");
  }
  raw.append("\x80\x9f last line without a break");
  QTemporaryDir dir;
  const QString path = dir.filePath("bytes.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(raw), raw.size());
  }
  QStringList lines;
  ASSERT_EQ(TextCodec::ReadLines(path, lines), TextCodec::ReadResult::Ok);
  const QStringList expected = TextCodec::SplitLines(TextCodec::Decode(raw));
  ASSERT_EQ(lines.size(), 41);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines.last(), QString(QChar(0x20AC)) + QChar(0x0178) + " last line without a break");
  // One byte of every value in a long text, each in its place.
  QByteArray all(1000, 'a');
  for (int b = 0; b < 256; ++b) all[3 * b + 200] = static_cast<char>(b);
  const QString text = TextCodec::Decode(all);
  // Long texts are looked at several bytes at a time: each character must be
  // the one its byte gives alone.
  QString oneByOne;
  for (const char b : all) oneByOne += TextCodec::Decode(QByteArray(1, b));
  EXPECT_EQ(text, oneByOne);
  QString rawOneByOne;
  for (const char b : raw) rawOneByOne += TextCodec::Decode(QByteArray(1, b));
  EXPECT_EQ(TextCodec::Decode(raw), rawOneByOne);
  bool ok = false;
  EXPECT_EQ(TextCodec::Encode(text, &ok), all);
  EXPECT_TRUE(ok);
}

// A large file is decoded in pieces that end at line ends: the lines must be
// the same wherever the pieces fall, with a line end, a CR LF pair or a line
// longer than a piece on their edges, and with or without a last line break.
TEST(TextCodec, LargeFileReadsAsTheSameLinesWherePiecesFall) {
  // Pieces begin at whole multiples of 64 KB; these edges are such multiples.
  constexpr int kPiece = 256 * 1024;
  struct Case {
    const char* name;
    QByteArray raw;
  };
  const auto lines = [](int count, int length, const char* end) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
      QByteArray line(length + i % 13, 'a' + i % 26);
      line[0] = static_cast<char>(0x80 + i % 32);  // a byte the table maps
      out += line + end;
    }
    return out;
  };
  std::vector<Case> cases;
  cases.push_back({"short CR LF lines", lines(40000, 30, "\r\n")});
  cases.push_back({"short LF lines, no last break", lines(40000, 30, "\n") + "tail"});
  {
    // Line feeds exactly at the piece edges, and a CR LF pair across one.
    QByteArray raw(5 * kPiece, 'x');
    raw[kPiece - 1] = '\n';
    raw[2 * kPiece] = '\n';
    raw[3 * kPiece - 1] = '\r';
    raw[3 * kPiece] = '\n';
    raw[4 * kPiece + 1] = '\n';
    cases.push_back({"breaks on the edges", raw + "\r\n"});
  }
  {
    // One line longer than several pieces between short ones.
    QByteArray raw = lines(100, 20, "\r\n") + QByteArray(3 * kPiece + 17, 'y') + "\r\n" + lines(30000, 40, "\r\n");
    cases.push_back({"a line over several pieces", raw});
  }
  cases.push_back({"no line break at all", QByteArray(5 * kPiece, 'z')});
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("large.txt");
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(c.raw), c.raw.size());
    }
    ASSERT_GE(c.raw.size(), 4 * kPiece);  // large enough to be read in pieces
    QStringList read;
    ASSERT_EQ(TextCodec::ReadLines(path, read), TextCodec::ReadResult::Ok);
    const QStringList expected = TextCodec::SplitLines(TextCodec::Decode(c.raw));
    ASSERT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected);
  }
}

// Many lines are encoded in chunks side by side: the bytes are those of the
// lines in order, and a character the file cannot hold is reported wherever
// it stands.
TEST(TextCodec, ManyLinesWriteInOrderAndReportWhatCannotBeHeld) {
  QStringList lines;
  for (int i = 0; i < 5000; ++i)
    lines.append(QString::number(i) + QString(QChar(0x20AC)) + QString(i % 50, QChar(u'a' + i % 26)));
  QTemporaryDir dir;
  const QString path = dir.filePath("many.txt");
  ASSERT_TRUE(TextCodec::WriteLines(path, lines));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), TextCodec::Encode(TextCodec::JoinLines(lines)));
  f.close();

  QStringList bad = lines;
  bad[4321] += QChar(0x4E2D);  // no byte of the code page
  QString error;
  EXPECT_FALSE(TextCodec::WriteLines(path, bad, &error));
  EXPECT_FALSE(error.isEmpty());
  QStringList back;
  ASSERT_EQ(TextCodec::ReadLines(path, back), TextCodec::ReadResult::Ok);
  EXPECT_TRUE(back == lines) << "a refused write leaves the file as it was";
}

// A reader never opens what is not a regular file (a FIFO would keep it
// waiting for a writer for ever), and a side file above the limit is refused
// unread. A planner's own read takes no limit.
TEST(TextCodec, WhatIsNoRegularFileOrTooLargeIsRefusedUnread) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.txt");
  ASSERT_TRUE(MakeFifo(fifo));
  const QString large = dir.filePath("large.txt");
  ASSERT_TRUE(MakeLargeFile(large, {}, TextCodec::kSideFileLimit + 1));
  const struct {
    const char* name;
    QString path;
  } cases[] = {{"a FIFO", fifo}, {"a device", QStringLiteral("/dev/zero")}, {"a folder", dir.path()}, {"a large file", large}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    QStringList lines{"old"};
    const TextCodec::ReadResult result =
        RunBesideFifo(fifo, [&] { return TextCodec::ReadLines(c.path, lines, &error); });
    EXPECT_EQ(result, TextCodec::ReadResult::Failed);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
  }
  // The limit itself is read; a planner's read has none.
  {
    QFile f(large);
    ASSERT_TRUE(f.resize(TextCodec::kSideFileLimit));
  }
  QStringList lines;
  EXPECT_EQ(TextCodec::ReadLines(large, lines), TextCodec::ReadResult::Ok);
  EXPECT_EQ(lines.size(), 1);
  {
    QFile f(large);
    ASSERT_TRUE(f.resize(TextCodec::kSideFileLimit + 1));
  }
  QString text;
  std::vector<TextCodec::TLineSpan> spans;
  EXPECT_EQ(TextCodec::ReadText(large, text, spans), TextCodec::ReadResult::Ok);
  EXPECT_EQ(text.size(), TextCodec::kSideFileLimit + 1);
}

#ifdef Q_OS_LINUX
// A file may hold more than its size said when it was opened (a file still
// being written; the system's own files say 0): the read takes what the
// file gives, not what it said.
TEST(TextCodec, AFileLargerThanItSaidIsReadWhole) {
  const QString path = QStringLiteral("/proc/version");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ASSERT_EQ(f.size(), 0);
  const QByteArray raw = f.readAll();
  ASSERT_FALSE(raw.isEmpty());
  QStringList lines;
  ASSERT_EQ(TextCodec::ReadLines(path, lines), TextCodec::ReadResult::Ok);
  EXPECT_EQ(lines, TextCodec::SplitLines(TextCodec::Decode(raw)));
}
#endif

// A file is read in blocks; wherever a block's edge falls (inside a line,
// between CR and LF, on a lone CR, in a block without any line feed), the
// text and the lines are those of the whole file, with either line-end rule.
TEST(TextCodec, TheLinesAreTheSameWhereverTheReadsBlocksEnd) {
  struct Case {
    const char* name;
    QByteArray raw;
  };
  QByteArray many;
  for (int i = 0; i < 3000; ++i)
    many += QByteArray(i % 41, char('a' + i % 26)) + (i % 5 == 0 ? "\r" : "") + (i % 7 == 0 ? "\r" : "\r\n");
  const Case cases[] = {
      {"CR LF lines", "one\r\ntwo\r\nthree\r\n"},
      {"LF lines, no last break", "one\ntwo\nthree"},
      {"lone CRs, one at the end", "a\rb\r\rc\r\n\rd\r"},
      {"CR CR LF", "x\r\r\ny\r\r"},
      {"empty lines", "\n\n\r\n\r\n\n"},
      {"one long line", QByteArray(5000, 'q') + "\r\n" + QByteArray(3000, 'r')},
      {"a byte the table maps", "\x80\x9f\r\n\xfe\xff"},
      {"many lines of every ending", many},
  };
  const qint64 blocks[] = {1, 2, 3, 7, 64, 4099, 0};
  QTemporaryDir dir;
  const QString path = dir.filePath("blocks.txt");
  for (const Case& c : cases) {
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(c.raw), c.raw.size());
    }
    for (const bool loneCr : {false, true}) {
      const QStringList expected = PlainLines(TextCodec::Decode(c.raw), loneCr);
      for (const qint64 block : blocks) {
        SCOPED_TRACE(std::string(c.name) + (loneCr ? ", lone CR ends a line" : "") + ", block " +
                     std::to_string(block));
        TextCodec::SetReadBlockForTests(block);
        QString text;
        std::vector<TextCodec::TLineSpan> spans;
        const TextCodec::ReadResult result = TextCodec::ReadText(
            path, text, spans, nullptr, -1, loneCr ? TextCodec::LineEnds::AlsoLoneCr : TextCodec::LineEnds::CrLfOrLf);
        TextCodec::SetReadBlockForTests(0);
        ASSERT_EQ(result, TextCodec::ReadResult::Ok);
        EXPECT_EQ(text, TextCodec::Decode(c.raw));
        QStringList lines;
        for (const TextCodec::TLineSpan& s : spans) lines << text.mid(s.At, s.Size);
        EXPECT_EQ(lines, expected);
      }
    }
  }
}

// Blocks large enough to be looked at in pieces side by side, with line
// ends at the pieces' and the blocks' edges: lone CRs in every piece, and
// CR LF throughout but for a few lone CRs (most pieces have none), one of
// them the file's last byte.
TEST(TextCodec, ALargeFileInSeveralBlocksReadsAsOne) {
  QByteArray often, rare;
  for (int i = 0; often.size() < 5 * 1024 * 1024; ++i)
    often += QByteArray(20 + i % 300, char(0x80 + i % 64)) + (i % 11 == 0 ? "\r" : "\r\n");
  for (int i = 0; rare.size() < 5 * 1024 * 1024; ++i)
    rare += QByteArray(20 + i % 300, char('a' + i % 26)) +
            (i == 3 || i == 20000 ? "\r" : i == 9000 ? "\r\r\n" : "\r\n");
  rare += "last\r";
  struct Case {
    const char* name;
    const QByteArray& raw;
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("large.txt");
  for (const Case& c : {Case{"lone CRs in every piece", often}, Case{"a few lone CRs", rare}}) {
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(c.raw), c.raw.size());
    }
    const QStringList expected = PlainLines(TextCodec::Decode(c.raw), true);
    for (const qint64 block : {qint64(1536 * 1024 + 1), qint64(2 * 1024 * 1024), qint64(0)}) {
      SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
      TextCodec::SetReadBlockForTests(block);
      QString text;
      std::vector<TextCodec::TLineSpan> spans;
      const TextCodec::ReadResult result =
          TextCodec::ReadText(path, text, spans, nullptr, -1, TextCodec::LineEnds::AlsoLoneCr);
      TextCodec::SetReadBlockForTests(0);
      ASSERT_EQ(result, TextCodec::ReadResult::Ok);
      ASSERT_EQ(static_cast<qsizetype>(spans.size()), expected.size());
      bool same = true;
      for (std::size_t i = 0; i < spans.size() && same; ++i)
        same = QStringView(text).sliced(spans[i].At, spans[i].Size) == expected[static_cast<qsizetype>(i)];
      EXPECT_TRUE(same);
    }
  }
}

// Lines written as they come, through a buffer much smaller than the text:
// short lines, a line longer than the buffer and runs of lines of one length
// made side by side give exactly the bytes of the whole text, in every file
// written at once; a character the code page cannot hold leaves every old
// file whole.
TEST(TextCodec, LinesWrittenAsTheyComeGiveTheBytesOfTheWholeText) {
  const qsizetype buffer = TextCodec::TFileLines::kBufferBytes;
  QStringList lines{QStringLiteral("header"), QString(), QString(QChar(0x20AC)) + QStringLiteral(" euro")};
  lines.append(QString(buffer + 123, QChar(u'x')) + QChar(0x0153));
  // Runs of lines of 2,101 characters, one ASCII only, one with a
  // character above 127 in every line, together over three buffers.
  constexpr qsizetype kChars = 2101;
  const qsizetype runLines = 3 * buffer / kChars / 2;
  const auto runLine = [](qsizetype i, bool high) {
    QString line(kChars, QChar(char16_t(u'a' + i % 26)));
    if (high) line[i % kChars] = QChar(0x00E9);
    return line;
  };
  QTemporaryDir dir;
  const QString one = dir.filePath("one.txt"), two = dir.filePath("two.txt");
  {
    SafeSave::TWriter first(one), second(two);
    TextCodec::TFileLines out({&first, &second});
    for (const QString& line : lines) out.Line(line);
    for (const bool high : {false, true}) {
      out.FixedLines(runLines, kChars, [&](qsizetype i, char16_t* chars) {
        const QString line = runLine(i, high);
        std::copy_n(reinterpret_cast<const char16_t*>(line.utf16()), kChars, chars);
      });
      for (qsizetype i = 0; i < runLines; ++i) lines.append(runLine(i, high));
    }
    out.Line(QStringLiteral("end"));
    lines.append(QStringLiteral("end"));
    ASSERT_TRUE(out.Finish());
    ASSERT_TRUE(first.Commit());
    ASSERT_TRUE(second.Commit());
  }
  const QByteArray whole = TextCodec::Encode(TextCodec::JoinLines(lines));
  ASSERT_GT(whole.size(), 3 * buffer);
  for (const QString& path : {one, two}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == whole) << path.toStdString();
  }

  {
    SafeSave::TWriter first(one), second(two);
    TextCodec::TFileLines out({&first, &second});
    for (qsizetype i = 0; i < 3 * runLines; ++i) out.Line(runLine(i, true));
    out.FixedLines(10, 2, [](qsizetype i, char16_t* chars) { chars[0] = chars[1] = i == 7 ? 0x4E2D : u'a'; });
    EXPECT_FALSE(out.Encoded());
    EXPECT_FALSE(out.Finish());
  }
  for (const QString& path : {one, two}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == whole) << "a refused write leaves " << path.toStdString() << " as it was";
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"one.txt", "two.txt"}));
}

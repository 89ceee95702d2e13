#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

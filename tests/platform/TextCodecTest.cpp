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

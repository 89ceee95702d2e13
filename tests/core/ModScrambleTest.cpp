#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include "ModScramble.h"

namespace {

bool InAlphabet(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 32 && u <= 126) || (u >= 192 && u <= 224);
}

// What a planner file reader makes of a date text: a real date or none.
bool IsDateText(const QString& text) {
  return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

QString Latin1(std::initializer_list<int> codes) {
  QString s;
  for (int c : codes) s.append(QChar(static_cast<char16_t>(c)));
  return s;
}

}  // namespace

TEST(ModScramble, KnownOutputsStayTheSame) {
  // Files written by every earlier copy of the programs depend on these.
  EXPECT_EQ(ScrambleText("20240131"), Latin1({0xcf, '5', 'h', '?', 0xd9, '0', 'U', 0xd7}));
  EXPECT_EQ(ScrambleText("Corvalen v4.0!"),
            Latin1({0xc0, 'j', '(', '}', 'I', 'm', 0xc4, 'I', '4', 0xcc, 'F', '-', '0', 'X'}));
  EXPECT_EQ(ScrambleText(Latin1({'A', '\n', 'B', 0xfe, 'C'})), Latin1({'}', '\n', 'G', 0xfe, 0xda}));
  EXPECT_EQ(ScrambleText(""), "");
}

TEST(ModScramble, EveryCharacterClassRoundTrips) {
  // Every 8-bit character, then characters beyond the code page, several
  // times over so that each alphabet character meets many keys.
  QString text;
  for (int round = 0; round < 5; ++round) {
    for (int c = 0; c < 256; ++c) text.append(QChar(static_cast<char16_t>(c)));
    text += QString::fromUtf8("\u20ac\u0416\r\n");
  }
  const QString scrambled = ScrambleText(text);
  ASSERT_EQ(scrambled.size(), text.size());
  EXPECT_EQ(ScrambleText(scrambled), text);
  EXPECT_EQ(ScrambleText(text), scrambled);  // the generator starts afresh every call
  int changed = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (InAlphabet(text[i])) {
      EXPECT_TRUE(InAlphabet(scrambled[i])) << i;
      changed += scrambled[i] != text[i];
    } else {
      EXPECT_EQ(scrambled[i], text[i]) << i;  // control, 127..191, 225..255, beyond
    }
  }
  EXPECT_GT(changed, 500);
}

TEST(ModScramble, CharactersOutsideTheAlphabetDoNotAdvanceTheKeys) {
  const QString plain = ScrambleText("AB12");
  const QString mixed = ScrambleText(Latin1({'A', '\r', '\n', 'B', 0xfe, 0x80, '1', 0xff, '2'}));
  EXPECT_EQ(mixed, Latin1({plain[0].unicode(), '\r', '\n', plain[1].unicode(), 0xfe, 0x80, plain[2].unicode(), 0xff,
                           plain[3].unicode()}));
}

TEST(ModScramble, AlphabetTextNeverScramblesToDividerOrLineBreak) {
  QString text;
  for (int round = 0; round < 3; ++round) {
    for (int c = 32; c <= 126; ++c) text.append(QChar(static_cast<char16_t>(c)));
    for (int c = 192; c <= 224; ++c) text.append(QChar(static_cast<char16_t>(c)));
  }
  const QString scrambled = ScrambleText(text);
  for (QChar c : scrambled) EXPECT_TRUE(InAlphabet(c)) << int(c.unicode());
  EXPECT_FALSE(scrambled.contains(QChar(254)));
}

TEST(ModScramble, DateFieldHoldsTheDigitsAtPositionEleven) {
  QSet<QString> fields;
  for (int i = 0; i < 50; ++i) {
    const QString field = EncodeText(conDateFieldLength, conDateFieldPosition, "20240131");
    ASSERT_EQ(field.size(), 23);
    EXPECT_NE(field[0], QLatin1Char(' '));
    const QString plain = ScrambleText(field);
    EXPECT_EQ(plain.mid(10, 8), "20240131");
    for (int p : {0, 1, 9, 18, 22}) {
      EXPECT_GE(plain[p].unicode(), '!');
      EXPECT_LE(plain[p].unicode(), '}');
    }
    EXPECT_EQ(DecodeDateField(field), "20240131");
    EXPECT_EQ(DecodeText(8, 11, field), "20240131");
    fields.insert(field);
  }
  EXPECT_GT(fields.size(), 45);  // the filler is random
}

TEST(ModScramble, BlankValuesAndFields) {
  for (const QString& blank : {QString(), QString("   "), QString("\t\r\n ")}) {
    EXPECT_EQ(EncodeText(23, 11, blank), "");
    EXPECT_EQ(DecodeText(8, 11, blank), "");
    EXPECT_EQ(DecodeDateField(blank), "");
  }
  // Surrounding blanks are kept as part of a value that is not blank.
  EXPECT_EQ(DecodeText(3, 3, EncodeText(10, 3, " a ")), " a ");
}

TEST(ModScramble, LeadingBlankIsStoredAsStar) {
  // 0xdd is the one character whose first key turns it into a blank.
  ASSERT_EQ(ScrambleText(Latin1({0xdd}))[0], QLatin1Char(' '));
  const QString field = EncodeText(4, 1, Latin1({0xdd, 'a', 'b', 'c'}));
  ASSERT_EQ(field.size(), 4);
  EXPECT_EQ(field[0], QLatin1Char('*'));
  const QString back = DecodeText(4, 1, field);
  EXPECT_EQ(back.mid(1), "abc");
  EXPECT_NE(back[0].unicode(), 0xdd);  // with position 1 the first character is changed
  // A single digit at position 1, as the user files store it, comes back.
  for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(DecodeText(1, 1, EncodeText(1, 1, QString(QChar(d)))), QString(QChar(d)));
}

TEST(ModScramble, PadAndExtract) {
  const QString padded = PadText("ab", 10, 4);
  ASSERT_EQ(padded.size(), 10);
  EXPECT_EQ(padded.mid(3, 2), "ab");
  for (int p : {0, 1, 2, 5, 9}) {
    EXPECT_GE(padded[p].unicode(), '!');
    EXPECT_LE(padded[p].unicode(), '}');
  }
  EXPECT_EQ(PadText("abcdefgh", 10, 4).size(), 11);  // too long: never cut, no filler after
  EXPECT_EQ(PadText("abcdefgh", 10, 4).mid(3), "abcdefgh");
  EXPECT_EQ(PadText("abc", 3, 1), "abc");

  const struct {
    const char* text;
    int length, position;
    const char* field;
  } cases[] = {
      {"abcdef", 3, 2, "bcd"}, {"abcdef", 10, 4, "def"}, {"abcdef", 2, 6, "f"},
      {"abcdef", 2, 7, ""},    {"", 1, 1, ""},           {"abcdef", 0, 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractField(c.text, c.length, c.position), c.field) << c.text << c.position;
}

TEST(ModScramble, PlainEightCharacterDateIsTakenAsItStands) {
  EXPECT_EQ(DecodeDateField("20231231"), "20231231");
  EXPECT_EQ(DecodeDateField("ABCDEFGH"), "ABCDEFGH");
  EXPECT_FALSE(IsDateText(DecodeDateField("ABCDEFGH")));
}

TEST(ModScramble, GarbageDecodesToNoDateRatherThanAWrongOne) {
  const QString good = EncodeText(23, 11, "20240131");
  const QString cases[] = {
      "x",
      "123",
      good.left(17),              // cut inside the date: 7 characters, not a date
      QString(23, QChar('!')),
      "00000000000000000000000",  // digits, but not where the date would be after unscrambling
      QString(23, QChar(0xfe)),   // dividers only: nothing takes part
      "20241340",                 // a plain field that is no calendar date
  };
  for (const QString& g : cases) {
    const QString text = DecodeDateField(g);
    EXPECT_FALSE(IsDateText(text)) << g.toStdString() << " -> " << text.toStdString();
  }
  // Cut after the date, the field still gives the right date.
  EXPECT_EQ(DecodeDateField(good.left(18)), "20240131");
}

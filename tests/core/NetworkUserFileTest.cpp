// The network user file's layout: plain text of an entry, scrambled lines,
// the whole file, and the redirect of the user file's path.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include "Clock.h"
#include "ModDates.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "TextCodec.h"

namespace {

TDateTime At(int y, int mo, int d, int h, int mi) { return DateTimeFromQt(QDateTime(QDate(y, mo, d), QTime(h, mi))); }

}  // namespace

TEST(NetworkUserFile, PlainTextHasTheFieldsByPosition) {
  TNetworkUser user;
  user.LastUpdate = At(2024, 3, 5, 9, 7);
  user.EntryNo = 42;
  user.Editing = true;
  user.UserName = "jsmith";
  EXPECT_EQ(NetworkUserPlainText(user), "2024030500042" "0907" "Y" "06" "jsmith");
  user.Editing = false;
  user.UserName = QString(35, u'x');
  EXPECT_EQ(NetworkUserPlainText(user), "2024030500042" "0907" "N" "30" + QString(30, u'x'));

  TNetworkUser back;
  ASSERT_TRUE(ParseNetworkUserPlainText(NetworkUserPlainText(user) + "filler", back));
  EXPECT_EQ(back.EntryNo, 42);
  EXPECT_FALSE(back.Editing);
  EXPECT_EQ(back.UserName, QString(30, u'x'));
  EXPECT_EQ(DateTimeToQt(back.LastUpdate), QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
}

TEST(NetworkUserFile, DamagedPlainTextIsRefused) {
  const char* damaged[] = {
      "",
      "2024030500042",               // too short
      "2024133100042" "0907N06jsmith",  // month 13
      "2024022900042" "0960N06jsmith",  // minute 60
      "2024022900042" "2400N06jsmith",  // hour 24
      "2024030500000" "0907N06jsmith",  // entry 0
      "2024030500-42" "0907N06jsmith",  // not digits
      "2024030500042" "0907N 6jsmith",  // blank in the length
      "2024030500042" "0907N09jsmith",  // name shorter than its length
  };
  for (const char* text : damaged) {
    TNetworkUser user;
    EXPECT_FALSE(ParseNetworkUserPlainText(QString::fromLatin1(text), user)) << text;
  }
  TNetworkUser leap;
  EXPECT_TRUE(ParseNetworkUserPlainText("2024022900042" "2359N00", leap));
  EXPECT_EQ(leap.UserName, "");
}

TEST(NetworkUserFile, LinesAreScrambledAndKeyedByPosition) {
  TNetworkUser user;
  user.LastUpdate = At(2024, 3, 5, 9, 7);
  user.EntryNo = 7;
  user.UserName = QString::fromLatin1("O'Brien \xe9");  // a character outside the scrambler's alphabet
  for (int index = 0; index < 20; ++index) {
    const QString line = EncodeNetworkUserLine(user, index);
    ASSERT_EQ(line.size(), 80) << index;
    EXPECT_FALSE(line.contains(QChar(conDefaultDivider)));
    EXPECT_FALSE(line.contains(NetworkUserPlainText(user)));  // never in clear
    TNetworkUser back;
    ASSERT_TRUE(DecodeNetworkUserLine(line, back)) << index;
    EXPECT_EQ(back.EntryNo, 7);
    EXPECT_EQ(back.UserName, user.UserName);
    EXPECT_EQ(back.LastUpdate, user.LastUpdate);
    // Positions 1..9 repeat: the same key digit is written for index and index + 9.
    EXPECT_EQ(line.left(1), EncodeNetworkUserLine(user, index + 9).left(1));
  }
  TNetworkUser junk;
  EXPECT_FALSE(DecodeNetworkUserLine("", junk));
  EXPECT_FALSE(DecodeNetworkUserLine("x", junk));
  EXPECT_FALSE(DecodeNetworkUserLine(QString(80, u'#'), junk));
}

// The name an entry holds: a name the code page holds as it stands; any
// other in ASCII behind ":" (Punycode, shown as the name again) or, when that
// is too long, behind ";" (the Punycode's start and the name's hash, shown as
// it stands). Every form fits the entry's 30 characters, holds only
// characters the file and the scrambler keep, and no two names share one.
TEST(NetworkUserFile, EveryLoginNameHasAFormTheFileHolds) {
  const struct {
    QString Name;
    QString InFile;
    bool Shown;  // shown as the name again
  } cases[] = {
      {"jsmith", "jsmith", true},
      {"José", "José", true},
      {"Unknown", "Unknown", true},
      {QString(35, u'x'), QString(35, u'x'), true},  // cut to 30 by the entry, as before
      {"Łukasz", ":ukasz-d7a", true},
      {"Дмитрий", ":g0a6eaemzn", true},
      {"Дмитрии", ":g0a6eaarzn", true},
      {"Jean-Łuc", ":Jean-uc-jjb", true},
      {"他们为什么不说中文", ":ihqwcrb4cv8a8dqg056pqjye", true},  // the sample of RFC 3492
      {":bob", "::bob-", true},                                   // begins with a mark
      {";bob", ":;bob-", true},
      {"Pročprostěnemluvíčesky", ";Proprostnemluveskm_7Yr1Xwsayq", false},
      {"почемужеонинеговорятпорусски", ";b1abfaaepdrnnbgef5ti3t70WIOJn", false},
  };
  QStringList forms;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    const QString inFile = NetworkUserNameInFile(c.Name);
    EXPECT_EQ(inFile, c.InFile);
    EXPECT_EQ(NetworkUserShownName(inFile), c.Shown ? c.Name : c.InFile);
    EXPECT_FALSE(forms.contains(inFile));
    forms << inFile;

    // Through a whole line at every key position, back to the same form.
    TNetworkUser user;
    user.LastUpdate = At(2024, 3, 5, 9, 7);
    user.EntryNo = 7;
    user.UserName = inFile.left(conNetworkUserNameMax);
    if (c.Name.size() > conNetworkUserNameMax && c.Name == inFile) continue;
    EXPECT_LE(inFile.size(), conNetworkUserNameMax);
    bool held = false;
    TextCodec::Encode(inFile, &held);
    EXPECT_TRUE(held);
    for (int index = 0; index < 9; ++index) {
      TNetworkUser back;
      ASSERT_TRUE(DecodeNetworkUserLine(EncodeNetworkUserLine(user, index), back)) << index;
      EXPECT_EQ(back.UserName, inFile);
    }
  }
  // A ":" form that is not exactly what its name gives is shown as it stands.
  for (const QString& foreign : {QString(":ukasz-D7A"), QString(":ukasz-"), QString(":-"), QString(":ab-!")})
    EXPECT_EQ(NetworkUserShownName(foreign), foreign) << foreign.toStdString();
}

TEST(NetworkUserFile, FileHasHeaderEntriesAndEndMarker) {
  std::vector<TNetworkUser> users(3);
  for (int i = 0; i < 3; ++i) {
    users[i].EntryNo = i + 1;
    users[i].LastUpdate = At(2024, 1, 2, 3, 4);
    users[i].UserName = QString("user%1").arg(i);
  }
  users[1].EntryNo = -1;  // dropped: not written, but still counts for the key digits
  const QStringList lines = NetworkUserFileLines(users);
  ASSERT_EQ(lines.size(), 4);
  const QString d{QChar(conDefaultDivider)};
  EXPECT_EQ(lines[0], d + d + d + "DO NOT MODIFY THIS FILE");
  EXPECT_EQ(lines[3], d + d + d + d + d + d + "End of file");
  EXPECT_EQ(lines[2].left(1), EncodeNetworkUserLine(users[2], 2).left(1));
  EXPECT_EQ(NetworkUserEntryLines(lines), QStringList({lines[1], lines[2]}));
}

TEST(NetworkUserFile, PathIsBesideTheFileOrWhereTheRedirectSays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString planner = dir.filePath("Rota.kvf");
  EXPECT_EQ(GetNetworkUserFilePath(planner), planner + ".usr");
  SetProgramFolder(dir.path());
  EXPECT_EQ(GetNetworkUserFilePath(""), dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".usr"));
  SetProgramFolder(QString());

  const QString users = dir.filePath("users");
  ASSERT_TRUE(QDir().mkpath(users));
  const QString nov = dir.filePath("corvbase.nov");
  struct Case {
    QStringList lines;
    QString expected;
  } cases[] = {
      {{users}, users + "/Rota.kvf.usr"},
      {{users + "/", "ignored"}, users + "/Rota.kvf.usr"},
      {{"  " + users + "  "}, users + "/Rota.kvf.usr"},
      {{}, planner + ".usr"},                              // no lines: no redirect
      {{""}, planner + ".usr"},                            // empty first line
      {{"users"}, planner + ".usr"},                       // relative: refused
      {{dir.filePath("missing")}, planner + ".usr"},       // no such folder
      {{dir.filePath("corvbase.nov")}, planner + ".usr"},  // a file, not a folder
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(TextCodec::WriteLines(nov, c.lines));
    EXPECT_EQ(QDir::cleanPath(GetNetworkUserFilePath(planner)), QDir::cleanPath(c.expected)) << c.lines.join('|').toStdString();
  }
}

#include "ModNetworkUserFile.h"

#include <QDateTime>

#include "ModDates.h"
#include "ModScramble.h"

namespace {

// The number written in text, which must be all decimal digits (no sign, no
// blanks); false otherwise.
bool DigitsValue(QStringView text, int& value) {
  if (text.isEmpty()) return false;
  int v = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c.unicode() - u'0');
  }
  value = v;
  return true;
}

QString Digits(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

}  // namespace

QString NetworkUserPlainText(const TNetworkUser& user) {
  const QDateTime at = DateTimeToQt(user.LastUpdate);
  const QString name = user.UserName.left(conNetworkUserNameMax);
  QString plain;
  plain.reserve(20 + name.size());
  plain += at.isValid() ? at.date().toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
  plain += Digits(user.EntryNo, 5);
  plain += Digits(at.isValid() ? at.time().hour() : 0, 2);
  plain += Digits(at.isValid() ? at.time().minute() : 0, 2);
  plain += user.Editing ? u'Y' : u'N';
  plain += Digits(static_cast<int>(name.size()), 2);
  plain += name;
  return plain;
}

bool ParseNetworkUserPlainText(const QString& plain, TNetworkUser& user) {
  if (plain.size() < 20) return false;
  const QStringView p(plain);
  int year = 0, month = 0, day = 0, entry = 0, hour = 0, minute = 0, length = 0;
  if (!DigitsValue(p.mid(0, 4), year) || !DigitsValue(p.mid(4, 2), month) || !DigitsValue(p.mid(6, 2), day) ||
      !DigitsValue(p.mid(8, 5), entry) || !DigitsValue(p.mid(13, 2), hour) || !DigitsValue(p.mid(15, 2), minute) ||
      !DigitsValue(p.mid(18, 2), length))
    return false;
  const QDate date(year, month, day);
  if (!date.isValid() || entry < 1 || hour > 23 || minute > 59) return false;
  if (plain.size() < 20 + length) return false;
  user.LastUpdate = DateTimeFromQt(QDateTime(date, QTime(hour, minute)));
  user.EntryNo = entry;
  user.Editing = plain[17] == u'Y';
  user.UserName = plain.mid(20, length).left(conNetworkUserNameMax);
  return true;
}

QString EncodeNetworkUserLine(const TNetworkUser& user, int index) {
  const int k = index % 9 + 1;
  return EncodeText(1, 1, QString::number(k)) + EncodeText(conNetworkUserFieldLength, k, NetworkUserPlainText(user));
}

bool DecodeNetworkUserLine(const QString& line, TNetworkUser& user) {
  if (line.size() < 2) return false;
  const QString key = DecodeText(1, 1, line.left(1));
  if (key.size() != 1 || key[0] < u'1' || key[0] > u'9') return false;
  const int k = key[0].unicode() - u'0';
  return ParseNetworkUserPlainText(DecodeText(conNetworkUserFieldLength, k, line.mid(1, conNetworkUserFieldLength)), user);
}

QStringList NetworkUserFileLines(const std::vector<TNetworkUser>& users) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(users.size()) + 2);
  lines << CommentMarker + QStringLiteral("DO NOT MODIFY THIS FILE");
  for (size_t i = 0; i < users.size(); ++i)
    if (users[i].EntryNo > 0) lines << EncodeNetworkUserLine(users[i], static_cast<int>(i));
  lines << CommentMarker + EndMarker;
  return lines;
}

QStringList NetworkUserEntryLines(const QStringList& fileLines) {
  QStringList entries;
  for (const QString& line : fileLines)
    if (!line.startsWith(CommentMarker)) entries << line;
  return entries;
}

/*
 * Converts entries between their record, a fixed-width plain text and a scrambled line, and maps
 * login names to a form every copy writes identically. EncodeNetworkUserLine and
 * DecodeNetworkUserLine wrap the plain text with ModScramble routines, keyed by a digit at the
 * start of the line. Names the code page cannot hold pass through the Punycode coder below, with a
 * SHA-256 fallback when too long. NetworkUserShownName reverses only forms that escape back to
 * exactly the same text.
 */
#include "ModNetworkUserFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QList>
#include <string>

#include "ModDates.h"
#include "ModScramble.h"
#include "TextCodec.h"

namespace {

// The number written in text, which must be all decimal digits (no sign, no
// blanks); false otherwise.
bool DigitsValue(QStringView text, int& value) {
  if (text.isEmpty()) return false;
  int v = 0;
  for (QChar c : text) {
    // Any sign or blank rejects the field; "09" accumulates to 9.
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c.unicode() - u'0');
  }
  value = v;
  return true;
}

// Zero-padded to width: Digits(42, 5) gives "00042".
QString Digits(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// The marks of the two escaped forms of a name.
constexpr char16_t conDecodableMark = u':';
// No name written as it stands begins with either mark, so a marked name in a file is always an
// escaped one.
constexpr char16_t conHashedMark = u';';
// The mark, 17 Punycode characters and 12 hash characters make exactly the entry's 30.
constexpr qsizetype conPunycodeInHashed = 17;
constexpr qsizetype conHashCharacters = 12;

// Punycode (RFC 3492): the name's ASCII characters as they stand, a "-"
// when there are any, then every other character as a generalised
// variable-length number of the digits a-z and 0-9.
constexpr qint64 kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700, kInitialBias = 72, kInitialN = 128;
// Every running value must stay within 31 bits; going past makes encoding return empty and
// decoding fail.
constexpr qint64 kPunycodeMax = 0x7FFFFFFF;

// Scales delta down (by 700 after the first character, else by 2), adds delta / points, then adds
// 36 for each division by 35 needed to bring it to 455 or below. Worked: Adapt(124, 1, true) gives
// 0.
qint64 Adapt(qint64 delta, qint64 points, bool first) {
  delta = first ? delta / kDamp : delta / 2;
  delta += delta / points;
  qint64 k = 0;
  while (delta > ((kBase - kTMin) * kTMax) / 2) {
    delta /= kBase - kTMin;
    k += kBase;
  }
  return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

// Clamps k - bias to 1..26: k 36 with bias 72 gives 1, k 108 gives 26.
qint64 Threshold(qint64 k, qint64 bias) { return k <= bias ? kTMin : k >= bias + kTMax ? kTMax : k - bias; }

// Digits 0..25 are a..z, 26..35 are 0..9: 19 is "t", 3 is "d".
QChar PunycodeDigit(qint64 d) { return QChar(static_cast<char16_t>(d < 26 ? u'a' + d : u'0' + d - 26)); }

// The Punycode of the code points; empty when a number would not fit 31 bits
// (a name far longer than any login name).
QString PunycodeOf(const QList<uint>& points) {
  QString out;
  for (uint c : points)
    if (c < kInitialN) out += QChar(static_cast<char16_t>(c));
  const qint64 basic = out.size();
  qint64 handled = basic;
  if (basic > 0) out += u'-';
  qint64 n = kInitialN, delta = 0, bias = kInitialBias;
  const qint64 total = points.size();
  // Each pass takes the smallest code point m not yet written; delta grows by (m - n) per handled
  // point plus one, then by one per smaller point met. The decoder thereby recovers value and
  // insertion place. For "ü" (252) alone, delta is 124, written as "tda".
  while (handled < total) {
    qint64 m = kPunycodeMax;
    for (uint c : points)
      if (c >= n && c < m) m = c;
    delta += (m - n) * (handled + 1);
    if (delta > kPunycodeMax) return QString();
    n = m;
    for (uint c : points) {
      if (c < n && ++delta > kPunycodeMax) return QString();
      if (c != n) continue;
      qint64 q = delta;
      // A digit below the threshold t ends the number; larger digits carry into a place weighted
      // by 36 - t.
      for (qint64 k = kBase;; k += kBase) {
        const qint64 t = Threshold(k, bias);
        if (q < t) break;
        out += PunycodeDigit(t + (q - t) % (kBase - t));
        q = (q - t) / (kBase - t);
      }
      out += PunycodeDigit(q);
      bias = Adapt(delta, handled + 1, handled == basic);
      delta = 0;
      ++handled;
    }
    ++delta;
    ++n;
  }
  return out;
}

// The code points a Punycode text (lower-case digits, as PunycodeOf writes
// them) stands for; false when it stands for none.
bool PunycodeDecode(QStringView text, std::u32string& points) {
  points.clear();
  const qsizetype delimiter = text.lastIndexOf(u'-');
  // Everything before the last "-" is copied as code points and must be below 128.
  for (qsizetype j = 0; j < delimiter; ++j) {
    if (text[j].unicode() >= kInitialN) return false;
    points += static_cast<char32_t>(text[j].unicode());
  }
  qint64 n = kInitialN, i = 0, bias = kInitialBias;
  // Without a delimiter, or with one at position 0, there is no basic part; a leading "-" is then
  // read as a digit and fails.
  for (qsizetype at = delimiter > 0 ? delimiter + 1 : 0; at < text.size();) {
    const qint64 old = i;
    qint64 w = 1;
    for (qint64 k = kBase;; k += kBase) {
      if (at >= text.size()) return false;
      const char16_t c = text[at++].unicode();
      const qint64 digit = c >= u'a' && c <= u'z' ? c - u'a' : c >= u'0' && c <= u'9' ? c - u'0' + 26 : -1;
      // Refuses a digit that would push i past 31 bits.
      if (digit < 0 || digit > (kPunycodeMax - i) / w) return false;
      i += digit * w;
      const qint64 t = Threshold(k, bias);
      if (digit < t) break;
      if (w > kPunycodeMax / (kBase - t)) return false;
      w *= kBase - t;
    }
    const qint64 count = static_cast<qint64>(points.size()) + 1;
    bias = Adapt(i - old, count, old == 0);
    // i encodes both the code point step (i / count) and the insertion index (i % count).
    n += i / count;
    i %= count;
    // Rejects values beyond Unicode and surrogates, which fromUcs4 cannot hold.
    if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return false;
    points.insert(static_cast<size_t>(i), 1, static_cast<char32_t>(n));
    ++i;
  }
  return true;
}

// Whether the name is written as it stands: the code page holds it and it
// begins with neither mark.
bool WrittenAsItStands(const QString& name) {
  bool held = true;
  TextCodec::Encode(name, &held);
  return held && !name.startsWith(conDecodableMark) && !name.startsWith(conHashedMark);
}

// The hashed form: the mark, the start of the name's Punycode and part of
// the name's SHA-256.
QString HashedForm(const QString& loginName, QStringView punycode) {
  const QByteArray hash = QCryptographicHash::hash(loginName.toUtf8(), QCryptographicHash::Sha256)
                              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                              .left(conHashCharacters);
  return conHashedMark + punycode.left(conPunycodeInHashed).toString() + QString::fromLatin1(hash);
}

}  // namespace

QString NetworkUserNameEscaped(const QString& loginName) {
  // Example: "ü" becomes ":tda" when the code page cannot hold it.
  if (WrittenAsItStands(loginName)) return loginName;
  const QString punycode = PunycodeOf(loginName.toUcs4());
  // Punycode too large for 31 bits gives the hashed form with no Punycode part.
  return punycode.isEmpty() ? HashedForm(loginName, punycode) : conDecodableMark + punycode;
}

QString NetworkUserNameInFile(const QString& loginName) {
  const QString escaped = NetworkUserNameEscaped(loginName);
  // Only ":" forms over 30 characters are shortened; a 30-character Punycode would make 31, so its
  // first 17 characters go into the hashed form.
  if (escaped.size() <= conNetworkUserNameMax || !escaped.startsWith(conDecodableMark)) return escaped;
  return HashedForm(loginName, QStringView(escaped).mid(1));
}

QString NetworkUserShownName(const QString& nameInFile) {
  if (!nameInFile.startsWith(conDecodableMark)) return nameInFile;
  std::u32string points;
  if (!PunycodeDecode(QStringView(nameInFile).mid(1), points)) return nameInFile;
  const QString name = QString::fromUcs4(points.data(), static_cast<qsizetype>(points.size()));
  // The round trip rejects non-canonical texts, such as upper-case digits or a ":" form of a name
  // the code page holds, so each shown name has one file form.
  return NetworkUserNameEscaped(name) == nameInFile ? name : nameInFile;
}

QString NetworkUserPlainText(const TNetworkUser& user) {
  const QDateTime at = DateTimeToQt(user.LastUpdate);
  const QString name = user.UserName.left(conNetworkUserNameMax);
  QString plain;
  plain.reserve(20 + name.size());
  // Example: entry 42 at 9:07, editing, named "anna", gives the eight date digits then
  // "000420907Y04anna".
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
  // The 20 fixed characters are 8 date, 5 entry, 2 hour, 2 minute, 1 flag and 2 length.
  if (plain.size() < 20) return false;
  const QStringView p(plain);
  int year = 0, month = 0, day = 0, entry = 0, hour = 0, minute = 0, length = 0;
  if (!DigitsValue(p.mid(0, 4), year) || !DigitsValue(p.mid(4, 2), month) || !DigitsValue(p.mid(6, 2), day) ||
      !DigitsValue(p.mid(8, 5), entry) || !DigitsValue(p.mid(13, 2), hour) || !DigitsValue(p.mid(15, 2), minute) ||
      !DigitsValue(p.mid(18, 2), length))
    return false;
  const QDate date(year, month, day);
  // QDate rejects days that do not exist, such as month 13; entry 00000 is refused.
  if (!date.isValid() || entry < 1 || hour > 23 || minute > 59) return false;
  // The stated length must lie inside the text; filler after the name is ignored.
  if (plain.size() < 20 + length) return false;
  user.LastUpdate = DateTimeFromQt(QDateTime(date, QTime(hour, minute)));
  user.EntryNo = entry;
  user.Editing = plain[17] == u'Y';
  user.UserName = plain.mid(20, length).left(conNetworkUserNameMax);
  return true;
}

QString EncodeNetworkUserLine(const TNetworkUser& user, int index) {
  // Keys cycle 1..9, so positions 0 and 9 both use key 1.
  const int k = index % 9 + 1;
  return EncodeText(1, 1, QString::number(k)) + EncodeText(conNetworkUserFieldLength, k, NetworkUserPlainText(user));
}

bool DecodeNetworkUserLine(const QString& line, TNetworkUser& user) {
  if (line.size() < 2) return false;
  // The key digit is decoded on its own with key 1, and it selects how the 79-character field is
  // decoded.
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

/*
 * Locates a planner's lock file, reads back the holder it names, and makes a holder's login name
 * fit to show. NetworkUserNameShown uses the cleaned holder name only for the entry the holder
 * matches, and otherwise the user file's own name.
 */
#include "ModEditLockHolder.h"

#include <QCryptographicHash>
#include <algorithm>

#include "FileNames.h"
#include "ModDates.h"
#include "ModNetworkUserFile.h"

QString EditLockFilePath(const QString& plannerPath) {
  const QString suffix = QStringLiteral(".lck");
  // With no separator, slash is -1, so the whole path is the name.
  const qsizetype slash = std::max(plannerPath.lastIndexOf(QLatin1Char('/')), plannerPath.lastIndexOf(QLatin1Char('\\')));
  const QString name = plannerPath.mid(slash + 1);
  if (FileNames::NameBytes(name + suffix) <= FileNames::conMaxNameBytes) return plannerPath + suffix;
  // Eight hex digits of SHA-1 over the case-folded name, so spellings that differ only in letter
  // case share one lock file; the start of the name is cut to leave room for the "~", hash and
  // suffix.
  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash(name.toCaseFolded().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
  const QString end = QLatin1Char('~') + hash + suffix;
  return plannerPath.left(slash + 1) +
         FileNames::Leading(name, FileNames::conMaxNameBytes - FileNames::NameBytes(end)) + end;
}

std::optional<LockFile::Holder> EditLockHolder(const QString& plannerPath) {
  const std::optional<QByteArray> text = LockFile::Read(EditLockFilePath(plannerPath));
  if (!text) return std::nullopt;
  return LockFile::Decode(*text);
}

QString LockHolderNameShown(const QString& name) {
  constexpr int kMaxCharacters = 64;
  QString shown;
  int characters = 0;
  // Counts kept code points, not UTF-16 units: dropped characters do not use up the 64, and a
  // surrogate pair counts once, its low half skipped by the extra step of i.
  for (qsizetype i = 0; i < name.size() && characters < kMaxCharacters; ++i) {
    const char32_t c = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()
                           ? QChar::surrogateToUcs4(name.at(i), name.at(i + 1))
                           : name.at(i).unicode();
    if (QChar::requiresSurrogates(c)) ++i;
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_Surrogate:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        continue;
      case QChar::Separator_Space:
        shown += QLatin1Char(' ');
        break;
      default:
        shown += QString::fromUcs4(&c, 1);
        break;
    }
    ++characters;
  }
  return Trim(shown);
}

QString NetworkUserNameShown(const TNetworkUser& entry, const std::optional<LockFile::Holder>& holder) {
  // A holder that names no login name shows nothing better than its entry.
  if (holder && holder->Entry > 0 && holder->Entry == entry.EntryNo && !holder->User.isEmpty() &&
      NetworkUserNameInFile(holder->User).left(conNetworkUserNameMax) == entry.UserName) {
    const QString shown = LockHolderNameShown(holder->User);
    if (!shown.isEmpty()) return shown;
  }
  return NetworkUserShownName(entry.UserName);
}

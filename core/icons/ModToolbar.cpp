// The icon set: its icons, slots, codes and descriptions.
#include "ModToolbar.h"

#include <algorithm>

#include "ModGlobal.h"
#include "StringListExt.h"

TKVToolbar::TKVToolbar() {
  // The blank icon carries the empty code, which the slot search in AddIconFromFile looks for, and
  // mask 1, which MaskLetter writes as M.
  BlankIcon.Code = conEmptyCode;
  BlankIcon.Mask = 1;
}

TKVIcon TKVToolbar::GetIcon(int index) const {
  if (index < 0 || index >= Count()) return BlankIcon;
  return Icons[static_cast<size_t>(index)];
}

void TKVToolbar::SetIcon(int index, const TKVIcon& icon) {
  if (index < 0 || index >= Count()) return;
  TKVIcon& slot = Icons[static_cast<size_t>(index)];
  slot = icon;
  // Bitmap paths go through FindBitmapFile, so the slot keeps the path of an existing file or an
  // empty path.
  slot.ToolbarBitmapFile = FindBitmapFile(icon.ToolbarBitmapFile);
  slot.GridBitmapFile = FindBitmapFile(icon.GridBitmapFile);
  // Storing a blank can only move the first-blank mark back; filling a slot needs no change, since
  // the search tests each slot it passes.
  if (slot.Code == conEmptyCode) blankFrom_ = std::min(blankFrom_, static_cast<size_t>(index));
  if (icon.ColumnIcon) ColumnIcons.append(icon.Code);
}

void TKVToolbar::SetCount(int n) {
  // Every slot starts blank, so the following AddIconFromFile calls fill them in order from index
  // 0.
  Icons.assign(static_cast<size_t>(n < 0 ? 0 : n), BlankIcon);
  blankFrom_ = 0;
}

bool TKVToolbar::IsColumnIcon(const QString& code) const { return IsColumnIcon(QStringView(code)); }

bool TKVToolbar::IsColumnIcon(QStringView code) const { return ColumnIcons.contains(code, Qt::CaseInsensitive); }

bool TKVToolbar::AddIconFromFile(const QString& line, int position) {
  TKVIcon icon = BlankIcon;
  const bool eraser = line == conEraserDescription;
  if (eraser) {
    icon.Code = conEraserCode;
    icon.Description = conEraserDescription;
  } else {
    TStringListExt fields(FieldDivider);
    fields.SetText(line);
    // IconLine writes four fields, or six with bitmaps; a three-field line is also read, while a
    // five-field line is refused because the sixth field, the grid bitmap, would be missing.
    if (fields.size() < 3 || fields.size() == 5) return false;
    static const QString kCodeLetters = QStringLiteral("ACGHMSUVWXYZ");
    const QString& f1 = fields[0];
    icon.Code = f1.left(2);
    // The code is the first two characters; a line whose first character is not one of these
    // upper-case group or custom letters gets the eraser code.
    if (f1.isEmpty() || !kCodeLetters.contains(f1[0])) icon.Code = conEraserCode;
    // L gives mask 0 and D gives mask 2; any other letter, M included, gives 1.
    icon.Mask = fields[1] == QLatin1String("L") ? 0 : fields[1] == QLatin1String("D") ? 2 : 1;
    icon.Description = fields[2];
    if (fields.size() > 3) icon.ColumnIcon = fields[3] == QLatin1String("Y");
    if (fields.size() > 4) {
      icon.ToolbarBitmapFile = FindBitmapFile(fields[4]);
      icon.GridBitmapFile = FindBitmapFile(fields[5]);
    }
  }
  if (icon.ColumnIcon) ColumnIcons.append(icon.Code);

  // The slot: the first blank one, else a new one at the end.
  int slot = -1;
  for (size_t i = blankFrom_; i < Icons.size() && slot < 0; ++i)
    if (Icons[i].Code == conEmptyCode) slot = static_cast<int>(i);
  if (slot < 0) {
    Icons.push_back(BlankIcon);
    slot = Count() - 1;
  }
  // Example: icons [x, blank, y] and position 0: slot is 1, erasing it gives [x, y] and inserting
  // gives [icon, x, y]; the count is unchanged and the next search starts from 0.
  if (position >= 0 && position < Count() && position != slot) {
    // Insert at the position by taking the free slot out: no icon is lost.
    Icons.erase(Icons.begin() + slot);
    Icons.insert(Icons.begin() + position, icon);
    blankFrom_ = static_cast<size_t>(std::min(slot, position));
  } else {
    Icons[static_cast<size_t>(slot)] = icon;
    // Each slot before the one just filled was found non-blank, so the next search may start after
    // it.
    blankFrom_ = static_cast<size_t>(slot) + 1;
  }
  return true;
}

void TKVToolbar::AddTrackData(const QString& code) {
  const int i = IndexOfCode(code);
  if (i >= 0) Icons[static_cast<size_t>(i)].Tracked = true;
}

void TKVToolbar::ClearInUseFlags() {
  for (TKVIcon& icon : Icons) icon.InUse = false;
}

void TKVToolbar::ClearTrackData() {
  for (TKVIcon& icon : Icons) icon.Tracked = false;
}

void TKVToolbar::DeleteIcon(int index) {
  if (index < 0 || index >= Count()) return;
  Icons.erase(Icons.begin() + index);
  // Erasing shifts later icons down, so the first-blank mark is reset and the next search scans
  // from the start.
  blankFrom_ = 0;
}

void TKVToolbar::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  TKVIcon icon = Icons[static_cast<size_t>(from)];
  // Example: [a, b, c, d] moved from 0 to 2 becomes [b, c, d] and then [b, c, a, d].
  Icons.erase(Icons.begin() + from);
  Icons.insert(Icons.begin() + to, icon);
  blankFrom_ = 0;
}

QString TKVToolbar::DescOfCode(const QString& code) const {
  // The not-available and empty codes get fixed texts without a lookup; a code not in the set
  // gives an empty string.
  if (code == conNotAvailableCode) return QStringLiteral("[Not available]");
  if (code == conEmptyCode) return QStringLiteral("[None]");
  const int i = IndexOfCode(code);
  return i < 0 ? QString() : Icons[static_cast<size_t>(i)].Description;
}

int TKVToolbar::IndexOfCode(const QString& code) const {
  for (int i = 0; i < Count(); ++i)
    if (Icons[static_cast<size_t>(i)].Code == code) return i;
  return -1;
}

QString TKVToolbar::CleanFieldText(const QString& text) {
  QString out = text;
  if (!FieldDivider.isEmpty()) out.remove(FieldDivider);
  // CRLF is replaced first, so a Windows line break becomes one space rather than two.
  out.replace(QLatin1String("\r\n"), QLatin1String(" "));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return out;
}

namespace {

// An icon line with the given text in the column icon's field.
QString IconLine(const TKVIcon& icon, const QString& columnIcon) {
  QStringList f{TKVToolbar::CleanFieldText(icon.Code), TKVToolbar::MaskLetter(icon.Mask),
                TKVToolbar::CleanFieldText(icon.Description), columnIcon};
  // Bitmap fields are written only when there is a toolbar bitmap, and then both of them, so a
  // line has four or six fields.
  if (!icon.ToolbarBitmapFile.isEmpty())
    f << TKVToolbar::CleanFieldText(icon.ToolbarBitmapFile) << TKVToolbar::CleanFieldText(icon.GridBitmapFile);
  return f.join(FieldDivider);
}

}  // namespace

QString TKVToolbar::GetIconLine(int index) const {
  const TKVIcon icon = GetIcon(index);
  return IconLine(icon, icon.ColumnIcon ? QStringLiteral("Y") : QStringLiteral("N"));
}

QString TKVToolbar::FileIconLine(const TKVIcon& icon) {
  return IconLine(icon, icon.ColumnIcon ? QStringLiteral("Y") : QString());
}

QString TKVToolbar::GetIconSetForFile() const {
  switch (IconSetMode) {
    case conISSPECIFIED:
      return QStringLiteral("Specified");
    case conISTLBFILE:
      return TlbFile.isEmpty() ? QStringLiteral("TlbFile") : QStringLiteral("TlbFile=") + TlbFile;
    default:
      return QStringLiteral("Default");
  }
}

QString TKVToolbar::GetNextCustomCode() const {
  // Tries UA, UB and so on up to ZZ, 156 codes in all, returning the first one not in the set, or
  // the empty code when all are taken.
  for (char16_t first = u'U'; first <= u'Z'; ++first)
    for (char16_t second = u'A'; second <= u'Z'; ++second) {
      const QString code = QString(QChar(first)) + QChar(second);
      if (IndexOfCode(code) < 0) return code;
    }
  return conEmptyCode;
}

void TKVToolbar::SetUpDefaultIcons() {
  SetCount(conDefaultIconCount);
  for (int i = 0; i < conDefaultIconCount; ++i) {
    TKVIcon& icon = Icons[static_cast<size_t>(i)];
    icon.Code = DefaultIconCode(i);
    icon.Description = DefaultIconDescription(i);
    icon.Mask = MaskOfCode(icon.Code);
    icon.ColumnIcon = i == 0;
  }
  // Every default slot is already filled, so the eraser goes into a new slot at the end, giving 37
  // icons.
  AddIconFromFile(conEraserDescription, -1);
  // Replaces the list rather than adding to it, so only GA, the first default icon, is registered
  // as a column icon.
  ColumnIcons = QStringList{QStringLiteral("GA")};
}

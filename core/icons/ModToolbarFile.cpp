// The toolbar file: reading, writing, finding moved bitmaps, and setting up
// an icon set from its description in a planner file.
#include <QFileInfo>

#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModDates.h"
#include "ModFiles.h"
#include "ModGlobal.h"
#include "ModToolbar.h"
#include "TextCodec.h"

namespace {

const QString kToolbarTitle = QStringLiteral(" Icon Toolbar File");
const QString kDoNotModify = QStringLiteral("DO NOT MODIFY THIS FILE");

bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

QString StandardToolbarFile() { return JoinPath(ProgramFolder(), QStringLiteral("corvbase.tlb")); }

QString TKVToolbar::FindBitmapFile(const QString& path) const {
  // Candidates in order: the path as given, then its file name in the planner folder, the program
  // folder, their Icons subfolders, the toolbar file's folder and its Icons subfolder; the first
  // existing file wins, else an empty string.
  const QString name = ExtractFileName(Trim(path));
  const QString icons = QStringLiteral("Icons");
  QStringList candidates{Trim(path)};
  if (!name.isEmpty()) {
    const QString plannerFolder = FolderWithDelimiter(PlannerFile);
    const QString programFolder = ProgramFolder();
    const QString tlbFolder = FolderWithDelimiter(TlbFile);
    // A folder that is not known gives no candidate: a bare name would be
    // looked up in whatever the working folder happens to be.
    auto add = [&candidates, &name](const QString& folder, const QString& sub) {
      if (folder.isEmpty()) return;
      candidates << (sub.isEmpty() ? JoinPath(folder, name) : JoinPath(JoinPath(folder, sub), name));
    };
    add(plannerFolder, QString());
    add(programFolder, QString());
    add(plannerFolder, icons);
    add(programFolder, icons);
    add(tlbFolder, QString());
    add(tlbFolder, icons);
  }
  for (const QString& c : candidates)
    if (IsFile(c)) return c;
  return QString();
}

void TKVToolbar::ReadExternalToolbarFile() {
  // One exception value serves every failure; the set is replaced only after every line has been
  // read, so a throw leaves it as it was.
  const EAbort failed(QStringLiteral("1"));
  if (!IsToolbarFile(TlbFile)) throw failed;
  QStringList lines;
  if (TextCodec::ReadLines(TlbFile, lines) != TextCodec::ReadResult::Ok) throw failed;
  // Comment lines go (the "DO NOT MODIFY" line among them); blank lines at
  // the end of the file are not icons.
  QStringList kept;
  kept.reserve(lines.size());
  for (const QString& line : lines)
    if (!line.startsWith(CommentMarker)) kept << line;
  while (kept.size() > 1 && Trim(kept.back()).isEmpty()) kept.removeLast();

  TKVToolbar read;
  read.PlannerFile = PlannerFile;
  read.TlbFile = TlbFile;
  read.ColumnIcons = ColumnIcons;
  // The first kept line is the header and is skipped, so n kept lines fill n - 1 slots and the
  // eraser takes the last one.
  read.SetCount(static_cast<int>(kept.size()));
  for (qsizetype i = 1; i < kept.size(); ++i)
    if (!read.AddIconFromFile(kept[i], -1)) throw failed;
  read.AddIconFromFile(conEraserDescription, -1);
  Icons = std::move(read.Icons);
  blankFrom_ = 0;
  // Column icons registered while reading are taken over only here, so a failed read adds none.
  ColumnIcons = read.ColumnIcons;
}

void TKVToolbar::SaveToolbar(const QString& path, const QString& header) const {
  QStringList lines;
  lines.reserve(Count() + 2);
  const QString head = header.isEmpty() ? QLatin1String(VersionHeaders[conCurrentVersion]) : header;
  lines << head + kToolbarTitle << CommentMarker + kDoNotModify;
  for (const TKVIcon& icon : Icons)
    if (icon.Code != conEraserCode) lines << FileIconLine(icon);
  if (path.isEmpty() || !TextCodec::WriteLines(path, lines)) throw EAbort(QStringLiteral("18"));
}

void TKVToolbar::SetUpIconSet(const QString& iconSetText) {
  const QString standard = StandardToolbarFile();
  if (iconSetText == QLatin1String("Specified")) {
    IconSetMode = conISSPECIFIED;
  } else if (iconSetText.left(7) == QLatin1String("TlbFile")) {
    IconSetMode = conISTLBFILE;
    // Example: TlbFile=C:/p/a.tlb gives the text after the first '='; TlbFile or TlbFile= alone
    // gives an empty name and so the standard file.
    const qsizetype eq = iconSetText.indexOf(QLatin1Char('='));
    TlbFile = eq < 0 ? QString() : iconSetText.mid(eq + 1);
    if (TlbFile.isEmpty()) TlbFile = standard;
    bool read = false;
    // Retries until a read succeeds: when FileMessage returns 6 the user browses for another file,
    // and any other answer falls back to the default set.
    while (!read && IconSetMode != conISDEFAULT) {
      try {
        ReadExternalToolbarFile();
        read = true;
      } catch (const EAbort&) {
        FileError = true;
        if (FileMessage(1, QStringLiteral("SetIconSet"), TlbFile) == 6)
          TlbFile = BrowseForFileToOpen(false, true, false, false, false);
        else
          IconSetMode = conISDEFAULT;
      }
    }
  } else {
    IconSetMode = conISDEFAULT;
  }
  // The default icons are built whenever the mode ends as default, including after a toolbar file
  // could not be read.
  if (IconSetMode == conISDEFAULT) SetUpDefaultIcons();
}

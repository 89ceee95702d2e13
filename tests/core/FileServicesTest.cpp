/*
 * Checks path splitting, recognising planner and toolbar files by their first line, byte-for-byte
 * file comparison, and the requests that the open and save dialogs build. The dialog tests install
 * a ScriptedChooser through SetFileChooser. It records each request and hands back scripted
 * answers in order, so the tests can inspect titles, filters and start folders without any window.
 * The chooser, program folder and last folder are process-wide, so each dialog test puts them back
 * at its end; otherwise later tests would inherit them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ModFileDialogs.h"
#include "ModFiles.h"

namespace {

// An ASSERT in a void helper returns only from the helper, so the calling test carries on. The
// file is flushed and closed when f goes out of scope.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Each request is recorded. The queued paths come back front to back, and an empty string, which
// counts as a cancel, comes back once the queue runs out.
class ScriptedChooser : public TFileChooser {
 public:
  QStringList paths;
  QList<TFileDialogRequest> requests;
  QString Choose(const TFileDialogRequest& r) override {
    requests << r;
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
};

}  // namespace

// With the delimiter, the folder keeps its trailing separator; without it, the separator is
// dropped, except that a bare root "/" stays "/". A doubled backslash is collapsed, and the split
// falls at the last separator of either kind. A name with no folder gives an empty folder.
TEST(FileServices, FolderAndNameParts) {
  struct Case {
    const char* path;
    const char* with;
    const char* without;
    const char* name;
  } cases[] = {
      {"C:\\A\\B.kvf", "C:\\A\\", "C:\\A", "B.kvf"},
      {"C:\\B.kvf", "C:\\", "C:", "B.kvf"},
      {"\\\\server\\share\\plans\\x.kvf", "\\\\server\\share\\plans\\", "\\\\server\\share\\plans", "x.kvf"},
      {"/home/ann/plans/x.kvf", "/home/ann/plans/", "/home/ann/plans", "x.kvf"},
      {"/x.kvf", "/", "/", "x.kvf"},
      {"C:\\A\\\\B.kvf", "C:\\A\\", "C:\\A", "B.kvf"},
      {"C:\\A/mixed/B.kvf", "C:\\A/mixed/", "C:\\A/mixed", "B.kvf"},
      {"plain.kvf", "", "", "plain.kvf"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderWithDelimiter(c.path), QString::fromLatin1(c.with)) << c.path;
    EXPECT_EQ(FolderWithoutDelimiter(c.path), QString::fromLatin1(c.without)) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), QString::fromLatin1(c.name)) << c.path;
  }
  // The separator matches the one the folder uses, and none is added when the folder already ends
  // in one.
  EXPECT_EQ(JoinPath("C:\\A", "b.bmp"), "C:\\A\\b.bmp");
  EXPECT_EQ(JoinPath("/a", "b.bmp"), "/a/b.bmp");
  EXPECT_EQ(JoinPath("/a/", "b.bmp"), "/a/b.bmp");
}

// A planner header must start the first line exactly and end at the line end; LF alone is enough,
// as the v2.1 case shows. A trailing space, a lowercase name or a blank first line all reject it.
// Toolbar headers are accepted for v4.0 Toolbar and v3.0 Data, but not for v5.0 or without the
// space before "Icon".
TEST(FileServices, RecognisesPlannerAndToolbarFiles) {
  QTemporaryDir dir;
  struct Case {
    QByteArray bytes;
    bool planner, toolbar;
  } cases[] = {
      {"", false, false},
      {"Corvalen v4.0\r\nmore\r\n", true, false},
      {"Corvalen v2.1\n", true, false},
      {"Corvalen v4.0 \r\n", false, false},
      {"corvalen v4.0\r\n", false, false},
      {"Corvalen v4.0 Icon Toolbar File\r\n", false, true},
      {"Corvalen v3.0 Icon Data File\r\n", false, true},
      {"Corvalen v3.0Icon Data File\r\n", false, false},
      {"Corvalen v5.0 Icon Toolbar File\r\n", false, false},
      {"\r\nCorvalen v4.0\r\n", false, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString("f%1").arg(i++));
    WriteBytes(path, c.bytes);
    EXPECT_EQ(IsPlannerFile(path), c.planner) << c.bytes.toStdString();
    EXPECT_EQ(IsToolbarFile(path), c.toolbar) << c.bytes.toStdString();
  }
  // A missing file and a folder both give false rather than an error.
  EXPECT_FALSE(IsPlannerFile(dir.filePath("missing")));
  EXPECT_FALSE(IsToolbarFile(dir.filePath("missing")));
  EXPECT_FALSE(IsPlannerFile(dir.path()));  // a folder
}

// ok tells whether both files could be read, so a caller can tell an unreadable file from a
// differing one. A single extra trailing byte, as in d, also counts as different.
TEST(FileServices, FilesAreIdentical) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath("a"), "same bytes\r\n");
  WriteBytes(dir.filePath("b"), "same bytes\r\n");
  WriteBytes(dir.filePath("c"), "same bytez\r\n");
  WriteBytes(dir.filePath("d"), "same bytes\r\n!");
  bool ok = false;
  EXPECT_TRUE(FilesAreIdentical(dir.filePath("a"), dir.filePath("b"), &ok));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(FilesAreIdentical(dir.filePath("a"), dir.filePath("c")));
  EXPECT_FALSE(FilesAreIdentical(dir.filePath("a"), dir.filePath("d")));
  EXPECT_FALSE(FilesAreIdentical(dir.filePath("a"), dir.filePath("none"), &ok));
  EXPECT_FALSE(ok);
}

// Because the last folder was reset, the first dialog starts in the program folder, offers all six
// filters and selects the first. The second call gets the scripted empty answer and returns empty,
// but it still starts in the folder of the first chosen file.
TEST(FileServices, OpenDialogFiltersAndLastFolder) {
  QTemporaryDir dir;
  ScriptedChooser chooser;
  SetFileChooser(&chooser);
  SetProgramFolder(dir.filePath("prog"));
  ResetLastFolder();
  chooser.paths = {dir.filePath("plans/a.kvf"), QString()};
  EXPECT_EQ(BrowseForFileToOpen(true, true, true, true, true), dir.filePath("plans/a.kvf"));
  EXPECT_EQ(BrowseForFileToOpen(true, false, false, false, false), QString());
  ASSERT_EQ(chooser.requests.size(), 2);
  const TFileDialogRequest& first = chooser.requests[0];
  EXPECT_FALSE(first.Save);
  EXPECT_EQ(first.Title, "Open Corvalen file");
  EXPECT_EQ(first.Folder, dir.filePath("prog"));
  EXPECT_EQ(first.Filters, (QStringList{"Planner files (*.kvf)", "Toolbar symbols files (*.tlb)",
                                        "Custom symbols data files (*.dat)",
                                        "Configuration settings (INI) files (*.ini)", "Bitmap files (*.bmp)",
                                        "All files (*.*)"}));
  EXPECT_EQ(first.SelectedFilter, 0);
  // The chosen file's folder is where the next dialog starts; a cancelled
  // dialog keeps it.
  EXPECT_EQ(chooser.requests[1].Folder, dir.filePath("plans"));
  EXPECT_EQ(chooser.requests[1].Filters, (QStringList{"Planner files (*.kvf)", "All files (*.*)"}));
  EXPECT_EQ(LastFolder(), dir.filePath("plans"));

  SetFileChooser(nullptr);
  // With no chooser installed, browsing returns an empty path.
  EXPECT_EQ(BrowseForFileToOpen(true, false, false, false, false), QString());
  SetProgramFolder(QString());
  ResetLastFolder();
}

// Filters keep the order dat, tlb, kvf, ini and then All. The selected filter is the last kind
// included: for dat with tlb that is index 1 and the extension is tlb. With no kind included, only
// All is offered, at index 0, with kvf as the extension. Including ini supplies corvbase.ini as
// the file name.
TEST(FileServices, SaveDialogSelectsTheLastKindIncluded) {
  ScriptedChooser chooser;
  SetFileChooser(&chooser);
  struct Case {
    bool planner, toolbar, customData, ini;
    QStringList filters;
    int selected;
    const char* ext;
    const char* name;
  } cases[] = {
      {false, true, true, false,
       {"Custom symbols data files (*.dat)", "Toolbar symbols files (*.tlb)", "All files (*.*)"}, 1, "tlb", ""},
      {true, false, false, false, {"Planner files (*.kvf)", "All files (*.*)"}, 0, "kvf", ""},
      {false, false, false, false, {"All files (*.*)"}, 0, "kvf", ""},
      {true, true, true, true,
       {"Custom symbols data files (*.dat)", "Toolbar symbols files (*.tlb)", "Planner files (*.kvf)",
        "Configuration settings (INI) files (*.ini)", "All files (*.*)"},
       3, "ini", "corvbase.ini"},
  };
  for (const Case& c : cases) {
    chooser.requests.clear();
    BrowseForFileToSave(c.planner, c.toolbar, c.customData, c.ini);
    ASSERT_EQ(chooser.requests.size(), 1);
    const TFileDialogRequest& r = chooser.requests[0];
    EXPECT_TRUE(r.Save);
    EXPECT_TRUE(r.ConfirmOverwrite);
    EXPECT_EQ(r.Title, "Save Corvalen file");
    EXPECT_EQ(r.Filters, c.filters);
    EXPECT_EQ(r.SelectedFilter, c.selected);
    EXPECT_EQ(r.DefaultExtension, QString::fromLatin1(c.ext));
    EXPECT_EQ(r.FileName, QString::fromLatin1(c.name));
  }
  SetFileChooser(nullptr);
  ResetLastFolder();
}

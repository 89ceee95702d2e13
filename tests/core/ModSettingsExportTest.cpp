/*
 * Checks that the whole settings store can be exported to an ini file and imported back. Fill()
 * writes settings of many kinds, including per-planner sections for a Windows path and a Unix
 * path, and ExpectFilled() reads each one back. Any test that fills the store can therefore
 * confirm it came through unchanged. The tests cover a round trip onto a store that holds other
 * settings, the raw layout of the written file, and a hand-written file whose names use other
 * letter cases. They also show that failed imports and exports leave things alone, and that FIFO,
 * oversized or swapped import files never hang the import.
 */
#include <QFile>
#include <QSettings>

#include "../common/Fifo.h"
#include "../common/QStringPrinter.h"
#include "IniFile.h"
#include "SettingsFixture.h"
#include "TextCodec.h"

class SettingsExport : public SettingsFixture {
 protected:
  // Settings of every kind, with backslashes, commas and quotes in values.
  void Fill() {
    ini->SetDefaultFile("c:\\Plans\\Office, main.kvf");
    ini->SetLastManualBackupPath("\\\\server\\backup\\");
    ini->SetUndoMax(25);
    ini->SetShowWeekNo(true);
    ini->AddRecentFile({"c:\\Plans\\Office, main.kvf", "Office \"main\"", "2024"});
    ini->SetWindowPosition(0, {1, 10, 20, 700, 500});
    ini->SetPrintFontName("Times New Roman");
    ini->SetPrintCopies(3);
    ini->SetNamesBackColour(0x123456);
    ini->SetReminder(37987, "Staff meeting, room 2");
    ini->SetUpdateDone(4);
    // Each planner gets settings of its own kind (a view, a default view, a column width, a
    // quick-print report), so planner sections keyed by both path forms reach the exported file.
    ini->SetView(winPlanner, 1, QStringList({"C", "X", "Department", "Sales"}).join(D()));
    ini->SetDefaultView(winPlanner, 1);
    ini->SetColumnWidth(winPlanner, 1, 150);
    ini->SetView(unixPlanner, 2, QStringList({"N", "Ann"}).join(D()));
    ini->SetQuickPrintReport(unixPlanner, "Week, short");
  }

  void ExpectFilled() {
    EXPECT_EQ(ini->GetDefaultFile(), "c:\\Plans\\Office, main.kvf");
    EXPECT_EQ(ini->GetLastManualBackupPath(), "\\\\server\\backup\\");
    EXPECT_EQ(ini->GetUndoMax(), 25);
    EXPECT_TRUE(ini->GetShowWeekNo());
    EXPECT_EQ(ini->GetRecentFile(1).FilePath, "c:\\Plans\\Office, main.kvf");
    EXPECT_EQ(ini->GetRecentFile(1).Title1, "Office \"main\"");
    EXPECT_EQ(ini->GetWindowPosition(0), (TWindowPosition{1, 10, 20, 700, 500}));
    EXPECT_EQ(ini->GetPrintFontName(), "Times New Roman");
    EXPECT_EQ(ini->GetPrintCopies(), 3);
    EXPECT_EQ(ini->GetNamesBackColour(), 0x123456);
    EXPECT_EQ(ini->GetReminder(37987), "Staff meeting, room 2");
    // An update marked done reads back as the text "*", not as the number given.
    EXPECT_EQ(ini->GetUpdateDone(4), "*");
    EXPECT_EQ(ini->GetView(winPlanner, 1), QStringList({"C", "X", "Department", "Sales"}).join(D()));
    EXPECT_EQ(ini->GetDefaultView(winPlanner), 1);
    EXPECT_EQ(ini->GetColumnWidth(winPlanner, 1), 150);
    EXPECT_EQ(ini->GetView(unixPlanner, 2), QStringList({"N", "Ann"}).join(D()));
    EXPECT_EQ(ini->GetQuickPrintReport(unixPlanner), "Week, short");
  }

  QString winPlanner = "c:\\Plans\\Office, main.kvf";
  QString unixPlanner = "/home/ann/Plans/Week.kvf";
};

TEST_F(SettingsExport, ExportThenImportRestoresEverySetting) {
  Fill();
  const QString file = dir.filePath("exported.ini");
  ASSERT_TRUE(ini->ExportIniFileOK(file));

  // Another machine: a store with other settings of its own.
  ini->ClearRegistry();
  ini->CreateDefaults();
  ini->SetView("/other/planner.kvf", 1, "N");
  ini->SetUndoMax(3);

  ASSERT_TRUE(ini->ImportIniFileOK(file));
  ExpectFilled();
  // A view never stored reads as CommentMarker, so this shows the planner that exists only in the
  // target store was dropped rather than merged.
  EXPECT_EQ(ini->GetView("/other/planner.kvf", 1), CommentMarker);  // replaced, not merged
  // The second check, after Reopen(), shows the imported values outlast reopening the store.
  Reopen();
  ExpectFilled();
}

TEST_F(SettingsExport, TheFileHoldsPlannerSectionsUnderTheirPathsAndValuesRaw) {
  Fill();
  const QString file = dir.filePath("exported.ini");
  ASSERT_TRUE(ini->ExportIniFileOK(file));
  IniFile out;
  ASSERT_EQ(out.Load(file), TextCodec::ReadResult::Ok);
  const QStringList sections = out.Sections();
  EXPECT_TRUE(sections.contains("Defaults"));
  EXPECT_TRUE(sections.contains("Printing"));
  EXPECT_TRUE(sections.contains("Version4Colours"));
  EXPECT_TRUE(sections.contains("reminders"));
  EXPECT_TRUE(sections.contains("updates"));
  EXPECT_TRUE(sections.contains(unixPlanner)) << sections.join(" | ").toStdString();
  EXPECT_EQ(out.ReadString("Defaults", "DefaultFile"), "c:\\Plans\\Office, main.kvf");
  EXPECT_EQ(out.ReadString(unixPlanner, "QuickPrintReport"), "Week, short");
  // The file holds a view with the V40 prefix ahead of its fields, while GetView returns it
  // without the prefix.
  EXPECT_EQ(out.ReadString(unixPlanner, "02"), "V40" + D() + "N" + D() + "Ann");

  QStringList lines;
  ASSERT_EQ(TextCodec::ReadLines(file, lines), TextCodec::ReadResult::Ok);
  // The raw lines show the backslashes, comma and Unix path written as they stand, with no quoting
  // or escaping added.
  EXPECT_TRUE(lines.contains("DefaultFile=c:\\Plans\\Office, main.kvf"));
  EXPECT_TRUE(lines.contains("[" + unixPlanner + "]"));
}

TEST_F(SettingsExport, AFileFromWindowsImportsWithItsSectionNamesInAnyCase) {
  const QString file = dir.filePath("corvbase.ini");
  ASSERT_TRUE(TextCodec::WriteLines(
      file, {"; written elsewhere", "[Defaults]", "defaultfile=c:\\plans\\week.kvf", "UndoMax = 12", "Empty=",
             "[reminders]", "Rem37987=Meeting", "[UPDATES]", "000002=*", "[c:\\plans\\week.kvf]", "01=V40" + D() + "N" + D() + "Bob",
             "columnwidth=120" + D() + "90"}));
  // Keys and section names are matched without regard to case, and blanks around '=' are dropped.
  // An empty value is not imported, and column 1 takes the second entry of the width list (90).
  ASSERT_TRUE(ini->ImportIniFileOK(file));
  EXPECT_EQ(ini->GetDefaultFile(), "c:\\plans\\week.kvf");
  EXPECT_EQ(ini->GetUndoMax(), 12);
  EXPECT_FALSE(ini->ValueExists("Defaults", "Empty"));
  EXPECT_EQ(ini->GetReminder(37987), "Meeting");
  EXPECT_EQ(ini->GetUpdateDone(2), "*");
  EXPECT_EQ(ini->GetView("c:\\plans\\week.kvf", 1), "N" + D() + "Bob");
  EXPECT_EQ(ini->GetColumnWidth("c:\\plans\\week.kvf", 1), 90);
  // The ";" comment line adds nothing, and "[reminders]" and "[UPDATES]" fold into the store's own
  // sections, which leaves four.
  EXPECT_EQ(ini->ReadSections().size(), 4);  // Defaults, Reminders, Updates, the planner
}

// Each failed import (a missing file, text without sections, a folder) returns false, and
// ExpectFilled shows nothing was cleared before the failure.
TEST_F(SettingsExport, AFailedImportLeavesTheSettingsAsTheyWere) {
  Fill();
  EXPECT_FALSE(ini->ImportIniFileOK(dir.filePath("missing.ini")));
  ExpectFilled();

  const QString notIni = dir.filePath("notes.txt");
  ASSERT_TRUE(TextCodec::WriteLines(notIni, {"just some text", "no sections at all"}));
  EXPECT_FALSE(ini->ImportIniFileOK(notIni));
  ExpectFilled();

  const QString folder = dir.filePath("a-folder.ini");
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_FALSE(ini->ImportIniFileOK(folder));
  ExpectFilled();
}

TEST_F(SettingsExport, ExportKeepsWhatTheFileHeldAndReportsFailure) {
  const QString file = dir.filePath("shared.ini");
  ASSERT_TRUE(TextCodec::WriteLines(file, {"[Other]", "Keep=me", "[Defaults]", "UndoMax=99"}));
  ini->SetUndoMax(15);
  // Export merges into an existing file: a section the store lacks is kept, and a key the store
  // holds is overwritten with the store's value (15, not 99).
  ASSERT_TRUE(ini->ExportIniFileOK(file));
  IniFile out;
  ASSERT_EQ(out.Load(file), TextCodec::ReadResult::Ok);
  EXPECT_EQ(out.ReadString("Other", "Keep"), "me");
  EXPECT_EQ(out.ReadString("Defaults", "UndoMax"), "15");

  // Export returns false both when the target's folder does not exist and when the target is
  // itself a folder.
  EXPECT_FALSE(ini->ExportIniFileOK(dir.filePath("no/such/folder/x.ini")));
  const QString folder = dir.filePath("folder.ini");
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_FALSE(ini->ExportIniFileOK(folder));
}

// A settings file chosen for import that is a FIFO (its read would wait for
// a writer for ever) or far larger than any real one is refused unread, and
// the settings stay as they were.
TEST_F(SettingsExport, FifoOrOversizedImportFileIsRefusedUnread) {
  Fill();
  const QString fifo = dir.filePath("pipe.ini");
  ASSERT_TRUE(MakeFifo(fifo));
  const QString large = dir.filePath("large.ini");
  // The large file opens with valid ini text, so only its size, one byte over
  // TextCodec::kSideFileLimit, can be why it is refused.
  ASSERT_TRUE(MakeLargeFile(large, "[Defaults]\r\nUndoMax=12\r\n", TextCodec::kSideFileLimit + 1));
  for (const QString& path : {fifo, large}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(RunBesideFifo(fifo, [&] { return ini->ImportIniFileOK(path); }));
    ExpectFilled();
  }
}

// A settings file swapped between a FIFO and a regular file while it is
// imported again and again: each import takes it or refuses it, and none
// waits on the FIFO it happened to open.
TEST_F(SettingsExport, ImportFileTurningIntoAFifoNeverHangs) {
  Fill();
  const QString path = dir.filePath("swapped.ini");
  const TFifoSwapper swapper(path, "[Defaults]\r\nUndoMax=12\r\n");
  ASSERT_TRUE(swapper.Ready());
  int imported = 0;
  // imported counts the imports that returned true. That count depends on timing, so UndoMax is
  // checked only when one went through, and then it must be the file's 12 rather than Fill's 25.
  RaceBesideFifo(swapper, 1000, [&](int) { imported += ini->ImportIniFileOK(path); });
  if (imported > 0) {
    EXPECT_EQ(ini->GetUndoMax(), 12);
  }
}

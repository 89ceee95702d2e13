/*
 * Checks how the settings store reads, converts and writes each setting. A table of read rules
 * stores a raw text, or leaves the key missing, and compares what the typed getter makes of it:
 * defaults, range limits, malformed numbers, letter case of words and fallbacks between colour
 * sections. Other tests cover the text each setter writes, first-run values, importing a settings
 * file given to Reopen, and update bookkeeping. They also cover reminders keyed by day number,
 * column widths, the recent-file list, personal views including an unprefixed stored form, window
 * positions in twips, how section and key names are stored, and that writes of unchanged values
 * leave the store's file alone.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <functional>

#include "Clock.h"
#include "IniFile.h"
#include "ModDates.h"
#include "../common/QStringPrinter.h"
#include "SettingsFixture.h"

namespace {

using Getter = std::function<QString(const TKVIniFile&)>;

// B and N turn getter results into the text the tables compare. N uses 15 significant digits, so
// values such as 10.5, 45351 or 16777216 print in full, without rounding or an exponent.
QString B(bool v) { return v ? "true" : "false"; }
QString N(double v) { return QString::number(v, 'g', 15); }

// One table row: stored is written to section/key before get runs, and expected is get's result as
// text.
struct ReadRule {
  const char* section;
  const char* key;
  const char* stored;  // nullptr: the key is missing
  Getter get;
  const char* expected;
};

// Each Getter calls one typed accessor and formats it with N or B, or returns the text as is, so
// settings of every type fit one table.
const Getter StartScale = [](const TKVIniFile& s) { return N(s.GetStartScale()); };
const Getter UndoMax = [](const TKVIniFile& s) { return N(s.GetUndoMax()); };
const Getter UndoMemory = [](const TKVIniFile& s) { return N(s.GetUndoMemoryKB()); };
const Getter AutoSave = [](const TKVIniFile& s) { return N(s.GetAutoSave()); };
const Getter Lines = [](const TKVIniFile& s) { return N(s.GetPrintNumberOfLines()); };
const Getter Weeks = [](const TKVIniFile& s) { return N(s.GetPrintNumberOfWeeks()); };
const Getter FontSize = [](const TKVIniFile& s) { return N(s.GetPrintFontSize()); };
const Getter Orientation = [](const TKVIniFile& s) { return N(s.GetPrintOrientation()); };
const Getter QuickPrint = [](const TKVIniFile& s) { return B(s.GetQuickPrint()); };
const Getter WeekNo = [](const TKVIniFile& s) { return B(s.GetShowWeekNo()); };
const Getter Overwrite = [](const TKVIniFile& s) { return B(s.GetOverwriteWarning()); };
const Getter InColour = [](const TKVIniFile& s) { return B(s.GetPrintInColour()); };
const Getter Copies = [](const TKVIniFile& s) { return N(s.GetPrintCopies()); };
const Getter Style = [](const TKVIniFile& s) { return N(s.GetPrintStyle()); };
const Getter Toolbar = [](const TKVIniFile& s) { return N(s.GetToolbarStyle()); };
const Getter DayHeadings = [](const TKVIniFile& s) { return N(s.GetShowDayHeadings()); };
const Getter Divider = [](const TKVIniFile& s) { return s.GetFileDivider(); };
const Getter DefaultFile = [](const TKVIniFile& s) { return s.GetDefaultFile(); };
const Getter FontName = [](const TKVIniFile& s) { return s.GetPrintFontName(); };
const Getter LastUpdate = [](const TKVIniFile& s) { return N(s.GetLastUpdate()); };
const Getter UpdateNumber = [](const TKVIniFile& s) { return N(s.GetUpdateNumber()); };
const Getter NamesFore = [](const TKVIniFile& s) { return N(s.GetNamesForeColour()); };
const Getter Highlight = [](const TKVIniFile& s) { return N(s.GetNamesHighlightColour()); };
const Getter Selection = [](const TKVIniFile& s) { return N(s.GetSelectionColour()); };
const Getter Horizontal = [](const TKVIniFile& s) { return N(s.GetHorizontalColour()); };
const Getter Vertical = [](const TKVIniFile& s) { return N(s.GetVerticalColour()); };
const Getter NamesBack = [](const TKVIniFile& s) { return N(s.GetNamesBackColour()); };

// A value out of range usually falls back to the default (StartScale 69 or 151 gives 100), but
// some are clamped instead (UndoMax -5 gives 0 and 500 gives 100, UndoMemoryKB 0 gives 1). Word
// values are matched with a case rule per key, so OverwriteWarning takes only "True" while
// ShowWeekNo takes "TRUE". FontSize "10,5" reads as 10.5, and LastUpdate needs a real yyyyMMdd
// date, so 20230229 gives 0.
const ReadRule ReadRules[] = {
    // Defaults: default, range, malformed.
    {"Defaults", "StartScale", nullptr, StartScale, "100"},
    {"Defaults", "StartScale", "69", StartScale, "100"},
    {"Defaults", "StartScale", "70", StartScale, "70"},
    {"Defaults", "StartScale", "150", StartScale, "150"},
    {"Defaults", "StartScale", "151", StartScale, "100"},
    {"Defaults", "StartScale", "big", StartScale, "100"},
    {"Defaults", "UndoMax", nullptr, UndoMax, "10"},
    {"Defaults", "UndoMax", "-5", UndoMax, "0"},
    {"Defaults", "UndoMax", "500", UndoMax, "100"},
    {"Defaults", "UndoMax", " 25 ", UndoMax, "25"},
    {"Defaults", "UndoMax", "2x", UndoMax, "10"},
    {"Defaults", "UndoMemoryKB", nullptr, UndoMemory, "262144"},
    {"Defaults", "UndoMemoryKB", "0", UndoMemory, "1"},
    {"Defaults", "UndoMemoryKB", "16", UndoMemory, "16"},
    {"Defaults", "UndoMemoryKB", "99999999", UndoMemory, "16777216"},
    {"Defaults", "UndoMemoryKB", "lots", UndoMemory, "262144"},
    {"Defaults", "AutoSave", nullptr, AutoSave, "0"},
    {"Defaults", "AutoSave", "4", AutoSave, "4"},
    {"Defaults", "AutoSave", "7", AutoSave, "0"},
    {"Defaults", "AutoSave", "-1", AutoSave, "0"},
    {"Defaults", "ShowWeekNo", "TRUE", WeekNo, "true"},
    {"Defaults", "ShowWeekNo", "False", WeekNo, "false"},
    {"Defaults", "OverwriteWarning", "TRUE", Overwrite, "false"},
    {"Defaults", "OverwriteWarning", "True", Overwrite, "true"},
    {"Defaults", "OverwriteWarning", nullptr, Overwrite, "false"},
    {"Defaults", "ToolbarStyle", nullptr, Toolbar, "2"},
    {"Defaults", "ToolbarStyle", "1", Toolbar, "1"},
    {"Defaults", "ToolbarStyle", "0", Toolbar, "2"},
    {"Defaults", "ShowDayHeadings", "Number", DayHeadings, "1"},
    {"Defaults", "ShowDayHeadings", " Letter ", DayHeadings, "2"},
    {"Defaults", "ShowDayHeadings", "number", DayHeadings, "0"},
    {"Defaults", "FileDivider", "|", Divider, "|"},
    {"Defaults", "FileDivider", "||", Divider, "\u00fe"},
    {"Defaults", "FileDivider", "", Divider, "\u00fe"},
    // A divider the planner file cannot work with (a blank, a letter, a
    // digit, a character the program's own fields hold) is not taken.
    {"Defaults", "FileDivider", " ", Divider, "\u00fe"},
    {"Defaults", "FileDivider", "F", Divider, "\u00fe"},
    {"Defaults", "FileDivider", "7", Divider, "\u00fe"},
    {"Defaults", "FileDivider", "-", Divider, "\u00fe"},
    {"Defaults", "FileDivider", "~", Divider, "~"},
    {"Defaults", "DefaultFile", "  c:\\plans\\a.kvf \t", DefaultFile, "c:\\plans\\a.kvf"},
    // Printing: the first-run value of NumberOfLines is 30 and reads as 20.
    {"Printing", "NumberOfLines", "30", Lines, "20"},
    {"Printing", "NumberOfLines", "0", Lines, "8"},
    {"Printing", "NumberOfLines", "2", Lines, "3"},
    {"Printing", "NumberOfLines", nullptr, Lines, "8"},
    {"Printing", "NumberOfLines", "lots", Lines, "8"},
    {"Printing", "NumberOfWeeks", "0", Weeks, "4"},
    {"Printing", "NumberOfWeeks", "9", Weeks, "8"},
    {"Printing", "NumberOfWeeks", "6", Weeks, "6"},
    {"Printing", "FontSize", "4", FontSize, "5"},
    {"Printing", "FontSize", "100", FontSize, "72"},
    {"Printing", "FontSize", "10,5", FontSize, "10.5"},
    {"Printing", "FontSize", "12.5", FontSize, "12.5"},
    {"Printing", "FontSize", "x", FontSize, "10"},
    {"Printing", "FontName", nullptr, FontName, "Arial"},
    {"Printing", "PrintOrientation", "Portrait", Orientation, "1"},
    {"Printing", "PrintOrientation", " portrait ", Orientation, "1"},
    {"Printing", "PrintOrientation", "1", Orientation, "1"},
    {"Printing", "PrintOrientation", "landscape", Orientation, "2"},
    {"Printing", "PrintOrientation", "2", Orientation, "2"},
    {"Printing", "PrintOrientation", "", Orientation, "2"},
    {"Printing", "PrintOrientation", "x", Orientation, "2"},
    {"Printing", "QuickPrint", nullptr, QuickPrint, "true"},
    {"Printing", "QuickPrint", " ", QuickPrint, "true"},
    {"Printing", "QuickPrint", "On", QuickPrint, "true"},
    {"Printing", "QuickPrint", "Off", QuickPrint, "false"},
    {"Printing", "QuickPrint", "on", QuickPrint, "false"},
    {"Printing", "PrintInColour", nullptr, InColour, "true"},
    {"Printing", "PrintInColour", "true", InColour, "false"},
    {"Printing", "PrintCopies", "0", Copies, "1"},
    {"Printing", "PrintCopies", "3", Copies, "3"},
    {"Printing", "PrintStyle", "-2", Style, "0"},
    {"Printing", "PrintStyle", "3", Style, "3"},
    // Updates.
    {"Updates", "LastUpdate", "20240229", LastUpdate, "45351"},
    {"Updates", "LastUpdate", "20230229", LastUpdate, "0"},
    {"Updates", "LastUpdate", "2024-2-1", LastUpdate, "0"},
    {"Updates", "UpdateNumber", nullptr, UpdateNumber, "-1"},
    // Colours: the newer value, else the older section's palette index or number.
    {"Version4Colours", "NamesForeColour", "5", NamesFore, "65535"},  // palette 5 is $00FFFF
    {"Version4Colours", "NamesForeColour", "15", NamesFore, "15"},
    {"Version4Colours", "NamesForeColour", nullptr, NamesFore, "0"},
    {"Version4Colours", "NamesHighlightColour", "0", Highlight, "255"},
    {"Version4Colours", "SelectionColour", nullptr, Selection, "8421504"},
    {"Version4Colours", "SelectionColour", "12", Selection, "12"},
    {"Version4Colours", "HorizontalColour", nullptr, Horizontal, "16777215"},
    {"Version4Colours", "HorizontalColour", "5", Horizontal, "5"},  // the newer value is used unchanged
    {"Colours", "HorizontalColour", "7", Horizontal, "255"},        // palette 7 is red
    {"Colours", "VerticalColour", "0", Vertical, "16777152"},        // $FFFFC0
    {"Colours", "NamesBackColour", "99", NamesBack, "99"},
    {"Colours", "NamesBackColour", nullptr, NamesBack, "8454143"},  // $80FFFF
};

}  // namespace

class ModSettings : public SettingsFixture {};

TEST_F(ModSettings, ReadRulesGiveDefaultsRangesAndConversions) {
  for (const auto& r : ReadRules) {
    // The key is deleted before and after each row, because many rows share one key and a row must
    // not see the value left by the one before.
    ini->DeleteKey(r.section, r.key);
    if (r.stored) ini->WriteString(r.section, r.key, QString::fromUtf8(r.stored));
    EXPECT_EQ(r.get(*ini).toStdString(), std::string(r.expected))
        << r.section << "/" << r.key << " = " << (r.stored ? r.stored : "(missing)");
    ini->DeleteKey(r.section, r.key);
  }
}

TEST_F(ModSettings, SettersWriteTheirTextForms) {
  struct Case {
    std::function<void(TKVIniFile&)> set;
    const char* section;
    const char* key;
    const char* text;
  } cases[] = {
      {[](TKVIniFile& s) { s.SetOverwriteWarning(true); }, "Defaults", "OverwriteWarning", "True"},
      {[](TKVIniFile& s) { s.SetShowWeekNo(false); }, "Defaults", "ShowWeekNo", "False"},
      {[](TKVIniFile& s) { s.SetToolbarStyle(5); }, "Defaults", "ToolbarStyle", "2"},
      {[](TKVIniFile& s) { s.SetToolbarStyle(0); }, "Defaults", "ToolbarStyle", "1"},
      {[](TKVIniFile& s) { s.SetShowDayHeadings(2); }, "Defaults", "ShowDayHeadings", "Letter"},
      {[](TKVIniFile& s) { s.SetShowDayHeadings(7); }, "Defaults", "ShowDayHeadings", ""},
      {[](TKVIniFile& s) { s.SetQuickPrint(false); }, "Printing", "QuickPrint", "Off"},
      {[](TKVIniFile& s) { s.SetPrintOrientation(1); }, "Printing", "PrintOrientation", "1"},
      {[](TKVIniFile& s) { s.SetPrintFontSize(10.5); }, "Printing", "FontSize", "10.5"},
      {[](TKVIniFile& s) { s.SetLastUpdate(45351.75); }, "Updates", "LastUpdate", "20240229"},
      {[](TKVIniFile& s) { s.SetNamesBackColour(0x123456); }, "Version4Colours", "NamesBackColour", "1193046"},
      {[](TKVIniFile& s) { s.SetDefaultView("/p/a.kvf", 5); }, "\u00fep\u00fea.kvf", "Default", "05"},
  };
  // Each setter's raw text is read back with "(missing)" as the default. A setter that writes
  // nothing then fails instead of matching an expected empty text such as the one for day-heading
  // style 7. Setters also map input before writing: ToolbarStyle 5 becomes 2 and 0 becomes 1, and
  // LastUpdate 45351.75 keeps only its date. A colour is written in decimal, and a default view
  // goes under the planner path's section with a two-digit number.
  for (const auto& c : cases) {
    c.set(*ini);
    EXPECT_EQ(ini->ReadString(QString::fromUtf8(c.section), c.key, "(missing)"), QString::fromUtf8(c.text))
        << c.section << "/" << c.key;
  }
}

TEST_F(ModSettings, RunFromSysTrayFollowsTheMainWindowStateWhenMissing) {
  // With no RunFromSysTray key, the answer follows the first field of WindowMain: 3 gives true and
  // 1 gives false.
  ini->WriteString("Defaults", "WindowMain", QStringList({"3", "0", "0", "0", "0"}).join(D()));
  EXPECT_TRUE(ini->GetRunFromSysTray());
  ini->WriteString("Defaults", "WindowMain", QStringList({"1", "0", "0", "0", "0"}).join(D()));
  EXPECT_FALSE(ini->GetRunFromSysTray());
  // Once the key is present it decides alone, and blanks around "True" do not matter.
  ini->WriteString("Defaults", "RunFromSysTray", " True ");
  EXPECT_TRUE(ini->GetRunFromSysTray());
  ini->SetRunFromSysTray(false);
  EXPECT_FALSE(ini->GetRunFromSysTray());
}

TEST_F(ModSettings, FirstRunWritesTheFirstRunValuesOnce) {
  // A fresh store gets first-run values that differ from the read defaults. NumberOfLines is
  // written as 30, which reads as 20, and QuickPrint is off although a missing key reads as on.
  EXPECT_EQ(ini->GetDefaultFile(), "Welcome");
  EXPECT_TRUE(ini->GetUseNewKeyboardShortcuts());
  EXPECT_EQ(ini->GetPrintNumberOfLines(), 20);
  EXPECT_FALSE(ini->GetQuickPrint());
  EXPECT_EQ(ini->ReadString("Printing", "FontBold", ""), "False");

  ini->SetDefaultFile("/plans/mine.kvf");
  ini->SetQuickPrint(true);
  // After Reopen() the user's changes stay, so first-run values are not written over them a second
  // time.
  Reopen();
  EXPECT_EQ(ini->GetDefaultFile(), "/plans/mine.kvf");
  EXPECT_TRUE(ini->GetQuickPrint());
}

TEST_F(ModSettings, FirstRunImportsTheOldSettingsFileWhenItHasDefaults) {
  ini->ClearRegistry();
  const QString old = dir.filePath("corvbase.ini");
  ASSERT_TRUE(TextCodec::WriteLines(old, {"[Defaults]", "DefaultFile=c:\\plans\\old.kvf", "UndoMax=20",
                                          "[Printing]", "FontName=Times New Roman"}));
  // The file given to Reopen has a Defaults section, so its values are taken and the first-run
  // values are not written, as the missing NumberOfLines shows.
  Reopen(old);
  EXPECT_EQ(ini->GetDefaultFile(), "c:\\plans\\old.kvf");
  EXPECT_EQ(ini->GetUndoMax(), 20);
  EXPECT_EQ(ini->GetPrintFontName(), "Times New Roman");
  EXPECT_FALSE(ini->ValueExists("Printing", "NumberOfLines"));  // not the first-run values

  // An old file without "Defaults" gives the first-run values.
  ini->ClearRegistry();
  ASSERT_TRUE(TextCodec::WriteLines(old, {"[Printing]", "FontName=Courier"}));
  Reopen(old);
  // Without Defaults nothing in the file is taken, not even its FontName, and the first-run values
  // apply.
  EXPECT_EQ(ini->GetDefaultFile(), "Welcome");
  EXPECT_EQ(ini->GetPrintFontName(), "Arial");
}

TEST_F(ModSettings, AnInstalledUpdateIsRecordedAtStart) {
  ini->WriteString("Updates", "UpdatedVersion", "4.0.1");
  // Clock::Fixed pins the current time. An UpdatedVersion key found when the store opens sets
  // LastUpdate to the day of that moment, without the time part, and the key is removed.
  Clock::Fixed at(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
  Reopen();
  EXPECT_EQ(ini->GetLastUpdate(), DateToDateTime(QDate(2024, 3, 5)));
  EXPECT_FALSE(ini->ValueExists("Updates", "UpdatedVersion"));
}

TEST_F(ModSettings, ClearUpdatedMarksTheUpdateDoneAndForgetsIt) {
  ini->SetUpdateNumber(3);
  ini->SetUpdatedPlannerToOpen("/plans/a.kvf");
  // ClearUpdated writes "*" under the update number as a six-digit key, resets the number to -1
  // and empties the planner to open.
  ini->ClearUpdated();
  EXPECT_EQ(ini->GetUpdateDone(3), "*");
  EXPECT_EQ(ini->ReadString("Updates", "000003", ""), "*");
  EXPECT_EQ(ini->GetUpdateNumber(), -1);
  EXPECT_EQ(ini->GetUpdatedPlannerToOpen(), "");

  // The number is now -1, so a second call must add no key; ReadSection shows only the first mark.
  ini->ClearUpdated();  // no number: nothing is marked
  EXPECT_EQ(ini->ReadSection("Updates"), QStringList({"000003"}));
}

TEST_F(ModSettings, RemindersAreKeyedByDayNumber) {
  const TDateTime day = DateToDateTime(QDate(2004, 1, 1));
  // The key is the whole day number (Rem37987 here), so the half day added is ignored. The stored
  // text keeps its blanks, but GetReminder returns it trimmed.
  ini->SetReminder(day + 0.5, "  Staff meeting ");
  EXPECT_EQ(ini->ReadString("Reminders", "Rem37987", ""), "  Staff meeting ");
  EXPECT_EQ(ini->GetReminder(day), "Staff meeting");
  EXPECT_EQ(ini->GetReminder(day + 1), "");
  ini->SetReminderShowOld(true);
  // ClearReminders also resets ReminderShowOld, as the last check shows.
  ini->ClearReminders();
  EXPECT_EQ(ini->GetReminder(day), "");
  EXPECT_FALSE(ini->GetReminderShowOld());
}

TEST_F(ModSettings, ColumnWidths) {
  const QString p = "/plans/a.kvf";
  EXPECT_EQ(ini->GetColumnWidth(p, 0), 100);  // nothing stored
  // The stored text is a list per planner section; column 0 takes its first entry.
  ini->WriteString(PathToKey(p), "ColumnWidth", "120");
  EXPECT_EQ(ini->GetColumnWidth(p, 0), 120);
  EXPECT_EQ(ini->GetColumnWidth(p, 3), 100);  // beyond the list
  ini->WriteString(PathToKey(p), "ColumnWidth", "30");
  // Widths read back are clamped to 40..250, so 30 reads as 40 and 300 as 250.
  EXPECT_EQ(ini->GetColumnWidth(p, 0), 40);
  ini->WriteString(PathToKey(p), "ColumnWidth", "300");
  EXPECT_EQ(ini->GetColumnWidth(p, 0), 250);

  const QString q = "/plans/b.kvf";
  // Writing column 2 to an empty list fills slots 0 and 1 with -1, which reads as the 40 minimum,
  // and the value itself is clamped to 250 before it is written.
  ini->SetColumnWidth(q, 2, 300);
  EXPECT_EQ(ini->ReadString(PathToKey(q), "ColumnWidth", ""), QStringList({"-1", "-1", "250"}).join(D()));
  EXPECT_EQ(ini->GetColumnWidth(q, 0), 40);
  EXPECT_EQ(ini->GetColumnWidth(q, 2), 250);
  ini->SetColumnWidth(q, 0, 10);
  EXPECT_EQ(ini->ReadString(PathToKey(q), "ColumnWidth", ""), QStringList({"40", "-1", "250"}).join(D()));
  ini->SetColumnWidth(q, 1000000, 90);  // not a column slot: nothing changes
  EXPECT_EQ(ini->ReadString(PathToKey(q), "ColumnWidth", ""), QStringList({"40", "-1", "250"}).join(D()));
}

TEST_F(ModSettings, RecentFilesMoveToTheFrontAndDropTheOldest) {
  for (int i = 3; i >= 1; --i)
    ini->AddRecentFile({QString("/plans/File%1.kvf").arg(i), QString("Title %1").arg(i), " second "});
  EXPECT_EQ(ini->GetRecentFile(1).FilePath, "/plans/File1.kvf");
  EXPECT_EQ(ini->GetRecentFile(1).Title2, "second");  // stored trimmed
  EXPECT_EQ(ini->GetRecentFile(3).FilePath, "/plans/File3.kvf");

  // The third entry again, in other letters: it moves to the front with the new titles.
  ini->AddRecentFile({"/PLANS/file3.kvf", "New", "Titles"});
  const char* order[] = {"/PLANS/file3.kvf", "/plans/File1.kvf", "/plans/File2.kvf"};
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(ini->GetRecentFile(n).FilePath, order[n - 1]) << n;
  EXPECT_EQ(ini->GetRecentFile(1).Title1, "New");
  EXPECT_EQ(ini->GetRecentFile(4).FilePath, "");
  EXPECT_FALSE(ini->ValueExists("Defaults", "RecentFile04"));

  // After ten more files the list holds exactly ten, the latest first, and no key is written past
  // the last entry.
  for (int i = 10; i <= 19; ++i) ini->AddRecentFile({QString("/plans/x%1.kvf").arg(i), "", ""});
  EXPECT_EQ(ini->GetRecentFile(1).FilePath, "/plans/x19.kvf");
  EXPECT_EQ(ini->GetRecentFile(10).FilePath, "/plans/x10.kvf");
  EXPECT_FALSE(ini->ValueExists("Defaults", "RecentFile11"));

  ini->ClearRecentFiles();
  EXPECT_EQ(ini->GetRecentFile(1).FilePath, "");
}

TEST_F(ModSettings, PersonalViews) {
  const QString p = "/plans/Office.kvf";
  // A view that was never stored reads as CommentMarker, and so does any view asked for with an
  // empty planner path.
  EXPECT_EQ(ini->GetView(p, 1), CommentMarker);
  EXPECT_EQ(ini->GetView("", 1), CommentMarker);

  const QString text = QStringList({"C", "Sales team", "Department", "Sales"}).join(D());
  ini->SetView(p, 1, text);
  // A view is stored under its two-digit number with the V40 prefix ahead of the text, and GetView
  // strips the prefix.
  EXPECT_EQ(ini->ReadString(PathToKey(p), "01", ""), "V40" + D() + text);
  EXPECT_EQ(ini->GetView(p, 1), text);

  struct Old {
    QStringList stored, view;
  } olds[] = {
      {{"Sales team", "Sales", "AND", "All"}, {"C", "Sales team", "Department", "Sales"}},
      {{"Sales team", "All", "AND", "Permanent"}, {"C", "Sales team", "Employee type", "Permanent"}},
      {{"Both", "Sales", "AND", "Permanent"}, {"C", "Both", "Department", "Sales", "AND", "Employee type", "Permanent"}},
      {{"Everyone", "All", "AND", "All"}, {"C", "Everyone"}},
  };
  // A view stored without the prefix is converted. Its first field becomes the title, its second
  // the Department value and its fourth the Employee type value; All drops that group, and AND
  // joins the two groups when both remain.
  for (const auto& o : olds) {
    ini->WriteString(PathToKey(p), "07", o.stored.join(D()));
    EXPECT_EQ(ini->GetView(p, 7), o.view.join(D())) << o.stored.join(",").toStdString();
  }
  // Text that fits neither stored form reads as CommentMarker.
  ini->WriteString(PathToKey(p), "08", "garbage");
  EXPECT_EQ(ini->GetView(p, 8), CommentMarker);

  // ClearViews removes every view of the planner, both the V40 one and the converted one.
  ini->ClearViews(p);
  EXPECT_EQ(ini->GetView(p, 1), CommentMarker);
  EXPECT_EQ(ini->GetView(p, 7), CommentMarker);

  EXPECT_EQ(ini->GetDefaultView(p), 0);
  ini->SetDefaultView(p, 5);
  EXPECT_EQ(ini->GetDefaultView(p), 5);
  // A stored default of 100 is out of range and reads as 0, the same as a missing default or an
  // empty path.
  ini->WriteString(PathToKey(p), "Default", "100");
  EXPECT_EQ(ini->GetDefaultView(p), 0);
  EXPECT_EQ(ini->GetDefaultView(""), 0);
}

TEST_F(ModSettings, WindowPositionsAreStoredInTwips) {
  TwipsPerPixelX = TwipsPerPixelY = 15;  // 96 pixels per inch
  // Positions are multiplied by the twips-per-pixel globals on write and divided on read, and the
  // first field is not scaled. At 15, 120 is stored as 1800.
  ini->SetWindowPosition(0, {1, 120, 60, 700, 480});
  EXPECT_EQ(ini->ReadString("Defaults", "WindowMain", ""), QStringList({"1", "1800", "900", "10500", "7200"}).join(D()));
  EXPECT_EQ(ini->GetWindowPosition(0), (TWindowPosition{1, 120, 60, 700, 480}));
  TwipsPerPixelX = TwipsPerPixelY = 12;  // 120 pixels per inch
  // Reading the same text at 12 twips per pixel gives 1800 / 12 = 150 and 10500 / 12 = 875, so
  // stored positions grow with the pixel density.
  EXPECT_EQ(ini->GetWindowPosition(0), (TWindowPosition{1, 150, 75, 875, 600}));
  EXPECT_EQ(ini->GetWindowPosition(9), ini->GetWindowPosition(0));  // other indexes count as 0

  ini->WriteString("Defaults", "WindowToolbarView", QStringList({"6", "0", "0"}).join(D()));
  // The stored state 6 is kept, while the left, width and height differ from the zeros in the
  // text.
  EXPECT_EQ(ini->GetWindowPosition(4), (TWindowPosition{6, 400, 0, 259, 28}));
  ini->DefaultWindowPosition = [](int index) { return TWindowPosition{5, index, 0, 162, 26}; };
  // Once DefaultWindowPosition is set, index 4 returns its result even though a stored entry
  // exists.
  EXPECT_EQ(ini->GetWindowPosition(4), (TWindowPosition{5, 4, 0, 162, 26}));
}

TEST_F(ModSettings, SectionNamesAreFoldedAndFreeOfSeparators) {
  // Section and key names are matched without regard to case and kept in one spelling, so a
  // lower-case write is read by the getter and listed once as "AutoSave".
  ini->WriteString("defaults", "autosave", "3");
  EXPECT_EQ(ini->GetAutoSave(), 3);
  EXPECT_EQ(ini->ReadSection("DEFAULTS").count("AutoSave"), 1);

  // Planner paths keep their letter case here: two planners that differ only
  // in case keep their own views.
  ini->SetView("/home/ann/Plans/Week.kvf", 1, "A");
  ini->SetView("/home/ann/plans/week.kvf", 1, "B");
  ini->SetView("c:\\Plans\\Week.kvf", 1, "C");
  EXPECT_EQ(ini->GetView("/home/ann/Plans/Week.kvf", 1), "A");
  EXPECT_EQ(ini->GetView("/home/ann/plans/week.kvf", 1), "B");
  EXPECT_EQ(ini->GetView("c:\\Plans\\Week.kvf", 1), "C");
  const QString d = D();
  // PathToKey replaces each slash with the divider, keeping the letter case, and KeyToPath turns
  // the key back into the same path.
  EXPECT_EQ(PathToKey("/home/ann/Plans/Week.kvf"), d + "home" + d + "ann" + d + "Plans" + d + "Week.kvf");
  EXPECT_EQ(KeyToPath(PathToKey("/home/ann/Plans/Week.kvf")),
            "/home/ann/Plans/Week.kvf");
  ini->UpdateFile();
  // No stored section or key name may hold a slash or backslash, whichever path form made it.
  for (const QString& s : ini->ReadSections()) {
    EXPECT_FALSE(s.contains('/') || s.contains('\\')) << s.toStdString();
    for (const QString& k : ini->ReadSection(s)) EXPECT_FALSE(k.contains('/') || k.contains('\\'));
  }
  // A separator in a key name written directly is replaced by the divider in the same way.
  ini->WriteString("Defaults", "odd/key\\name", "x");
  EXPECT_EQ(ini->ReadString("Defaults", "odd" + d + "key" + d + "name", ""), "x");
}

TEST_F(ModSettings, ValuesSurviveTheStoreAsTheyAre) {
  // The value mixes characters that ini text and the QSettings ini format treat specially, such as
  // backslash, comma, quotes, ';', '#', brackets, '=', "%U" escapes and a leading '@'. Every one
  // must come back unchanged after Reopen().
  const QString value = "c:\\plans\\a,b \"q\" " + D() + "; # [x] =y %U00FE @at";
  ini->WriteString("Defaults", "LastManualBackupPath", value);
  Reopen();
  EXPECT_EQ(ini->GetLastManualBackupPath(), value);
}

// Writing what the store holds already, or deleting a key it lacks, leaves
// the store's file untouched; a real change still reaches it.
TEST_F(ModSettings, UnchangedValuesDoNotRewriteTheStore) {
  ini->WriteString("Defaults", "Probe", "one");
  ini->WriteInteger("Defaults", "Count", 7);
  ini->UpdateFile();
  // The path of the native user-scope QSettings file. Deleting it lets the test see whether a
  // later write creates it again.
  const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brenlock", "Corvalen4").fileName();
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_TRUE(QFile::remove(file));

  // The same values again, plus a delete of a key that was never written: UpdateFile must not
  // create the file.
  ini->WriteString("Defaults", "Probe", "one");
  ini->WriteInteger("Defaults", "Count", 7);
  ini->DeleteKey("Defaults", "NeverWritten");
  ini->UpdateFile();
  EXPECT_FALSE(QFile::exists(file)) << "the store was written again";

  // A real change must create the file again, and after Reopen() the new value is read back.
  ini->WriteString("Defaults", "Probe", "two");
  ini->UpdateFile();
  EXPECT_TRUE(QFile::exists(file));
  Reopen();
  EXPECT_EQ(ini->ReadString("Defaults", "Probe", ""), "two");
}

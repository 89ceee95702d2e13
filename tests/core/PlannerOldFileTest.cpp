/*
 * Tests the readers of planner files of versions 2.1, 3.0, 3.1 and 3.2 against fixtures, mostly by
 * comparing Dump text with expected lines. Variant writes a fixture copy with one byte replacement
 * applied. That lets cases check comment lines, flag fields, icon lists and names the reader had
 * to change, without keeping a separate fixture for each. One test also saves a version 2.1
 * planner and reads it back to show the icon set the reader built survives. InternalErrors
 * collects the routine text of code 0 messages so a failed read shows why.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../common/QStringPrinter.h"
#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "PlannerTestSupport.h"

namespace {

QString DataFile(const QString& name) {
  return QDir(QStringLiteral(CORV_TEST_DATA)).filePath(name);
}

// A zero date prints as "-", so unset start, finish or birthday dates show as "-" in a dump.
QString DateText(TDateTime date) { return date == 0 ? QStringLiteral("-") : DateTimeToDate(date).toString(Qt::ISODate); }

// A readable dump of what a planner file gives the model.
QStringList Dump(const TPlanner& p) {
  // The first lines come in a fixed order, because tests compare them with mid(0, n). Resources,
  // icons, cells and notes follow and are mostly checked with contains.
  QStringList out;
  out << QString("week %1 start %2 style %3").arg(p.DaysInWeek()).arg(p.StartDay()).arg(static_cast<int>(p.Style()));
  QString working;
  // Each working day number from 1 to 7 is appended as a digit: days 1 to 5 give "12345".
  for (int d = 1; d <= 7; ++d) working += p.WorkingDays().Contains(d) ? QString::number(d) : QString();
  out << "working " + working;
  out << QString("active %1 %2").arg(DateText(p.ActiveStartDate()), DateText(p.ActiveEndDate()));
  QStringList shifts;
  for (int s = 0; s < p.Shifts(); ++s) shifts << p.GetShiftName(s);
  out << "shifts " + shifts.join(",");
  out << "titles " + p.Title1() + "/" + p.Title2() + " bar " + QString::number(static_cast<int>(p.TitleBar()));
  out << QString("backup %1 %2").arg(p.QuickBackupOn() ? "on" : "off", p.QuickBackupFilePath());
  out << QString("flags %1%2%3%4").arg(p.ShowBirthdayMessages()).arg(p.ShowStartEndMessages()).arg(p.ShowReminders())
             .arg(p.AllowEmail());
  for (int k = 0; k < p.CategoryCount(); ++k)
    out << "category " + p.GetCategory(k) + ": " + p.GetCategoryValues(k).join(",");
  // Only visible column slots are listed, so a slot the file turned off does not appear.
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
    const TColumnSlot& c = p.ColumnSlot(slot);
    if (c.Visible) out << QString("column %1 cat %2 field %3 width %4").arg(slot).arg(c.CategoryIndex).arg(c.FieldIndex).arg(c.Width);
  }
  for (int i = 0; i < p.ResourceCount(); ++i) {
    const TResource& r = *p.Resource(i);
    QStringList values;
    for (int k = 0; k < p.CategoryCount(); ++k) {
      const int v = r.GetCategoryValue(k);
      values << (v < 0 ? QStringLiteral("<none>") : p.GetCategoryValue(k, v));
    }
    out << QString("resource %1|%2|%3|%4|%5|%6|%7|%8")
               .arg(r.Name(), r.Inits(), DateText(r.Start()), DateText(r.Finish()), DateText(r.Birthday()), r.Phone(),
                    r.Email(), values.join(","));
  }
  QStringList icons;
  for (const TKVIcon& icon : p.Toolbar().GetIcons()) icons << icon.Code;
  out << "icons " + icons.join(",");
  for (int row = 0; row < p.ResourceCount() * p.Shifts(); ++row)
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      // Cell is not const, hence the cast. A null cell is skipped.
      const TCell* cell = const_cast<TPlanner&>(p).Cell(row, c);
      if (cell == nullptr) continue;
      const QString code = cell->Symbol;
      // The empty code and blank symbols are left out, so only set cells appear as "cell row
      // column code".
      if (code != conEmptyCode && !code.trimmed().isEmpty()) out << QString("cell %1 %2 %3").arg(row).arg(c).arg(code);
      if (!cell->Note.isEmpty()) out << QString("note %1 %2 %3").arg(row).arg(c).arg(cell->Note);
    }
  return out;
}

// Title and selection of each memorised report read from the file (reports
// the planner adds after a read, such as its default one, are left out).
QStringList Reports(const TPlanner& p) {
  // Each report adds two entries, its title and then its selection, so report n is at 2n and its
  // selection at 2n + 1.
  QStringList out;
  for (int i = 0; i < p.ReportCount(); ++i) {
    const TReport* r = p.Report(i);
    if (r->IsDefaultReport()) continue;
    out << r->Title + (r->IsQuickPrint ? " (QuickPrint)" : "") << r->SelectionCriteria();
  }
  return out;
}

// The divider is reset in both SetUp and TearDown, so a test that changes it cannot affect the
// next one. variants numbers the copies so they never overwrite each other.
class OldPlannerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
  }
  void TearDown() override { SetFieldDivider(QString(QChar(conDefaultDivider)), true); }

  // Reads the file into planner; gives ErrorFileRead.
  int Read(TPlanner& planner, const QString& path) {
    planner.SetFilePath(path);
    planner.ReadPlanner();
    return planner.ErrorFileRead();
  }
  // A copy of a fixture in the test's folder with a replacement applied.
  QString Variant(const QString& fixture, const QByteArray& from, const QByteArray& to) {
    QFile in(DataFile(fixture));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    EXPECT_TRUE(from.isEmpty() || bytes.contains(from)) << from.constData();
    if (!from.isEmpty()) bytes.replace(from, to);
    const QString path = dir.filePath(QString("variant%1.kvf").arg(++variants));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  // Only code 0 messages are gathered. They are printed when a read that should succeed fails.
  QStringList InternalErrors() const {
    QStringList out;
    for (const auto& m : env.Messages)
      if (m.Code == 0) out << m.Routine;
    return out;
  }

  QTemporaryDir dir;
  TRecordingEnvironment env;
  int variants = 0;
};

}  // namespace

TEST_F(OldPlannerFile, Version32ReadsIntoTheExpectedPlanner) {
  TPlanner p;
  ASSERT_EQ(Read(p, DataFile("v32-ward.kvf")), 0) << InternalErrors().join("\n").toStdString();
  EXPECT_EQ(p.VersionInput(), "Corvalen v3.2");
  // A read sets VersionInput from the file and leaves VersionOutput empty.
  EXPECT_TRUE(p.VersionOutput().isEmpty());
  const QStringList dump = Dump(p);
  const QStringList head = dump.mid(0, 13);
  EXPECT_EQ(head, (QStringList{
                      "week 7 start 1 style 0",
                      "working 12345",
                      "active 2023-12-31 2024-01-27",
                      "shifts AM,PM",
                      "titles Ward 7/Spring rota bar 2",
                      "backup off ",
                      "flags 1000",
                      "category Department: ,Admin,Sales",
                      "category Employee type: ,Full time,Part time",
                      "column 0 cat 0 field -1 width 100",
                      "column 1 cat -1 field 2 width 100",
                      "resource Ann|A|2020-02-01|-|1990-06-15|0123 456|ann@example.org|Sales,Full time",
                      "resource Bob|B|-|-|-|||Admin,Part time",
                  }))
      << dump.join("\n").toStdString();
  // Cy has department index 0, whose value is empty, so the line begins with a comma.
  EXPECT_TRUE(dump.contains("resource Cy|C|-|-|-|||,Full time")) << dump.join("\n").toStdString();
  // The file's icon list ends with the eraser: it is not added a second time.
  EXPECT_TRUE(dump.contains("icons SN,GA,MB,**"));
  EXPECT_TRUE(p.Toolbar().IsColumnIcon("GA"));
  EXPECT_TRUE(dump.contains("note 0 1 Bring keys"));
  EXPECT_TRUE(dump.contains("note 3 6 Two\nlines"));
  for (const char* cell : {"cell 0 0 SN", "cell 0 1 SN", "cell 1 1 GA", "cell 2 0 MB", "cell 4 0 SN", "cell 4 3 SN"})
    EXPECT_TRUE(dump.contains(cell)) << cell;
  // GA is a column icon: its column takes it.
  EXPECT_EQ(QString(p.ColumnSymbol(1).Symbol), "GA");
  EXPECT_FALSE(dump.contains("cell 3 0 SN"));
}

TEST_F(OldPlannerFile, Version3ReportsBecomeSelections) {
  TPlanner p;
  ASSERT_EQ(Read(p, DataFile("v32-ward.kvf")), 0);
  const QString d = FieldDivider;
  const QStringList reports = Reports(p);
  // Six entries: three reports, each a title followed by its selection.
  ASSERT_EQ(reports.size(), 6) << reports.join("\n").toStdString();
  EXPECT_EQ(reports[0], "Sales team");
  EXPECT_EQ(reports[2], "Ann only");
  EXPECT_EQ(reports[4], "Mine");
  // No names, department Sales, no employee type: by category, "All" types.
  EXPECT_EQ(reports[1], QStringList({"C", "X", "Department", "Sales", "AND", "Employee type", "All"}).join(d));
  EXPECT_EQ(reports[3], QStringList({"N", "X", "Ann", "Cy"}).join(d));
  // A report of a personal view covers everyone, whatever it selected.
  EXPECT_EQ(reports[5], QStringList({"N", "X", "All"}).join(d));
}

TEST_F(OldPlannerFile, Version31And30ReadIntoTheExpectedPlanner) {
  {
    TPlanner p;
    ASSERT_EQ(Read(p, DataFile("v31-default.kvf")), 0) << InternalErrors().join("\n").toStdString();
    const QStringList dump = Dump(p);
    // "False": the name column alone, 160 wide.
    EXPECT_TRUE(dump.contains("column 0 cat -1 field 0 width 160")) << dump.join("\n").toStdString();
    EXPECT_FALSE(dump.contains("column 1 cat -1 field 2 width 100"));
    EXPECT_EQ(p.Toolbar().IconSetMode, TKVToolbar::conISDEFAULT);
    // The default set plus one icon.
    EXPECT_EQ(p.Toolbar().Count(), TKVToolbar::conDefaultIconCount + 1);
    EXPECT_TRUE(dump.contains("cell 0 0 GA"));
    EXPECT_TRUE(dump.contains("cell 1 1 GB"));
  }
  {
    TPlanner p;
    ASSERT_EQ(Read(p, DataFile("v30-clinic.kvf")), 0) << InternalErrors().join("\n").toStdString();
    const QStringList dump = Dump(p);
    // The version 3.0 planner has a five-day week, one shift, an empty second title, quick backup
    // on with its path, and a single category.
    EXPECT_EQ(dump.mid(0, 8), (QStringList{"week 5 start 1 style 0", "working 12345", "active 2024-01-07 2024-02-02",
                                            "shifts Day", "titles Clinic/ bar 1", "backup on /backups/clinic.kvf",
                                            "flags 0100", "category Department: ,Nurses"}))
        << dump.join("\n").toStdString();
    ASSERT_EQ(p.ResourceCount(), 2);
    EXPECT_TRUE(Reports(p).isEmpty());
    EXPECT_TRUE(dump.contains("cell 0 2 GC"));
    EXPECT_TRUE(dump.contains("cell 1 0 GD"));
  }
}

TEST_F(OldPlannerFile, Version21ReadsIntoTheExpectedPlanner) {
  TPlanner p;
  ASSERT_EQ(Read(p, DataFile("v21-old.kvf")), 0) << InternalErrors().join("\n").toStdString();
  EXPECT_EQ(p.VersionInput(), "Corvalen v2.1");
  const QStringList dump = Dump(p);
  // Two weeks of five days from Monday 8 January: the active dates end two
  // days before the seventh day of the last week.
  EXPECT_EQ(dump.mid(0, 9), (QStringList{"week 5 start 1 style 0", "working 12345", "active 2024-01-08 2024-01-19",
                                          "shifts Early,Late", "titles Old ward/Rota bar 3", "backup off ",
                                          "flags 1100", "category Department: ,Admin,Sales",
                                          "category Employee type: ,Full time,Part time"}))
      << dump.join("\n").toStdString();
  EXPECT_TRUE(dump.contains("resource Ann|A|-|-|-|||Sales,Full time")) << dump.join("\n").toStdString();
  EXPECT_TRUE(dump.contains("resource Bob|B|2021-03-01|-|-|||Admin,Part time"));
  EXPECT_TRUE(dump.contains("resource Cy|C|-|-|-|||,"));
  // Colours renamed, meeting icons inserted at 26 and 27.
  EXPECT_EQ(p.Toolbar().GetIcon(26).Code, "GM");
  EXPECT_EQ(p.Toolbar().GetIcon(27).Code, "MX");
  EXPECT_EQ(p.Toolbar().GetIcon(27).Description, "Training");
  EXPECT_EQ(p.Toolbar().GetIcon(28).Description, "Pink");
  EXPECT_EQ(p.Toolbar().GetIcon(29).Description, "Grey");
  // Notes are trimmed, not unescaped.
  EXPECT_TRUE(dump.contains("note 2 4 Leave early"));
  // One-character codes through the old-code table; an unknown one becomes
  // the eraser code.
  for (const QString& cell : {TKVToolbar::NewCodeForOld("H"), TKVToolbar::NewCodeForOld("X")})
    EXPECT_FALSE(cell.isEmpty());
  EXPECT_TRUE(dump.contains("cell 0 0 " + TKVToolbar::NewCodeForOld("H")));
  EXPECT_TRUE(dump.contains("cell 0 4 " + TKVToolbar::NewCodeForOld("X")));
  EXPECT_TRUE(dump.contains("cell 0 6 **"));
  EXPECT_TRUE(dump.contains("cell 2 0 MX"));
  EXPECT_TRUE(dump.contains("cell 4 0 GM"));
  EXPECT_TRUE(dump.contains("cell 5 0 CB"));
  EXPECT_TRUE(dump.contains("cell 5 4 --"));
  // The QuickPrint report: departments and the employee types named by
  // their positions ("21": Part time, Full time).
  const QString d = FieldDivider;
  const QStringList reports = Reports(p);
  // Two entries: the single QuickPrint report's title and its selection.
  ASSERT_EQ(reports.size(), 2) << reports.join("\n").toStdString();
  EXPECT_EQ(reports[0], "QuickPrint (QuickPrint)");
  EXPECT_EQ(reports[1], QStringList({"C", "X", "Department", "Sales", "Admin", "AND", "Employee type", "Part time",
                                     "Full time"})
                            .join(d));
}

// Comment lines stand anywhere and are removed wherever they stand, a
// second "Grid data" comment among the grid rows included; lines after the
// grid are ignored. Rows that begin with empty cells are never trimmed.
TEST_F(OldPlannerFile, CommentsAmongTheGridRowsAndLinesAfterThemChangeNothing) {
  const QByteArray D("\xFE");
  // DDD, the byte D three times, starts each comment line the cases insert.
  const QByteArray DDD = D + D + D;
  const struct {
    const char* fixture;
    QByteArray from, to;
  } cases[] = {
      {"v32-ward.kvf", "\r\n  GA\r\n", "\r\n  GA\r\n" + DDD + "Grid data\r\n"},
      {"v32-ward.kvf", "\r\n  GA\r\n", "\r\n" + DDD + "Checked\r\n  GA\r\n"},
      {"v32-ward.kvf", "\r\n" + DDD + "End of file", "\r\n" + DDD + "Grid data\r\n" + DDD + "End of file"},
      {"v32-ward.kvf", "\r\n" + DDD + "End of file", "\r\nChecked by the office\r\n" + DDD + "End of file"},
      {"v21-old.kvf", "\r\n          \r\n", "\r\n          \r\n" + DDD + "Grid data\r\n"},
      {"v21-old.kvf", "\r\n" + DDD + "End of file", "\r\n" + DDD + "Grid data\r\n" + DDD + "End of file"},
      {"v21-old.kvf", "\r\n" + DDD + "End of file", "\r\nChecked by the office\r\n" + DDD + "End of file"},
  };
  // Each case reads the fixture unchanged and the variant, and requires equal dumps, so the
  // inserted lines must change nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + ": " + c.to.toStdString());
    TPlanner unmodified, p;
    ASSERT_EQ(Read(unmodified, DataFile(c.fixture)), 0);
    ASSERT_EQ(Read(p, Variant(c.fixture, c.from, c.to)), 0) << InternalErrors().join("\n").toStdString();
    EXPECT_EQ(Dump(p), Dump(unmodified));
  }
}

// The version 2.1 reader adds meeting icons and renames colours: the set is
// then the planner's own, saved with it, and the saved planner reads back
// with the same icons. A set the reader left as it was stays the default.
TEST_F(OldPlannerFile, Version21IconsTheReaderChangedAreSavedWithThePlanner) {
  const QByteArray D("\xFE");
  // The fixture's colour and meeting block as it stands. Every case that gives a to swaps the
  // whole block for its own.
  const QByteArray icons = "\r\n2\r\nPink\r\nGrey\r\n2\r\n=\r\nx" + D + "Training\r\n";
  const struct {
    const char* name;
    QByteArray to;  // the colour and meeting lines; empty: as the fixture has them
    const char* iconSet;
  } cases[] = {
      {"colours renamed, meetings added", {}, "Specified"},
      {"a colour renamed", "\r\n1\r\nPink\r\n0\r\n", "Specified"},
      {"a meeting added", "\r\n0\r\n1\r\n=\r\n", "Specified"},
      {"a colour given its own name", "\r\n1\r\nRed\r\n0\r\n", "Default"},
      {"none", "\r\n0\r\n0\r\n", "Default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPlanner p;
    // An empty to gives a plain copy of the fixture.
    const QString file = c.to.isEmpty() ? Variant("v21-old.kvf", {}, {}) : Variant("v21-old.kvf", icons, c.to);
    ASSERT_EQ(Read(p, file), 0) << InternalErrors().join("\n").toStdString();
    // The reader marks the set "Specified" only when it renamed a colour or added a meeting icon.
    // A colour given its own name, or none changed, leaves "Default".
    EXPECT_EQ(p.Toolbar().GetIconSetForFile(), c.iconSet);
    // variants was just advanced by Variant, so each case saves under its own name.
    const QString saved = dir.filePath(QString("saved%1.kvf").arg(variants));
    p.SavePlanner(saved);
    ASSERT_EQ(p.ErrorFileSave(), 0);
    TPlanner back;
    ASSERT_EQ(Read(back, saved), 0) << InternalErrors().join("\n").toStdString();
    ASSERT_EQ(back.Toolbar().Count(), p.Toolbar().Count());
    for (int i = 0; i < p.Toolbar().Count(); ++i) {
      const TKVIcon a = back.Toolbar().GetIcon(i), b = p.Toolbar().GetIcon(i);
      EXPECT_EQ(a.Code + " " + a.Description, b.Code + " " + b.Description) << "icon " << i;
      EXPECT_EQ(a.Mask, b.Mask) << "icon " << i;
      EXPECT_EQ(a.ColumnIcon, b.ColumnIcon) << "icon " << i;
    }
    // Besides the icons, the whole dump must survive the save and the read.
    EXPECT_EQ(Dump(back), Dump(p));
  }
}

TEST_F(OldPlannerFile, Version3FlagsReadTAsSet) {
  const QByteArray D("\xFE");
  const struct {
    const char* flags;
    bool birthday, startEnd;
  } cases[] = {{"T\xFE" "T", true, true}, {"F\xFE" "F", false, false}, {"F\xFE" "T", false, true}, {"", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    TPlanner p;
    // The fixture's flag line is replaced by each case's text.
    ASSERT_EQ(Read(p, Variant("v32-ward.kvf", "\r\nT" + D + "F\r\n", "\r\n" + QByteArray(c.flags) + "\r\n")), 0);
    EXPECT_EQ(p.ShowBirthdayMessages(), c.birthday);
    EXPECT_EQ(p.ShowStartEndMessages(), c.startEnd);
  }
}

TEST_F(OldPlannerFile, AnIconListWithoutTheEraserGetsItOnce) {
  const QByteArray D("\xFE");
  // Without the eraser line the reader adds it.
  QFile in(DataFile("v32-ward.kvf"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  // The icon count drops from 4 to 3 together with the removed eraser line, so the list stays
  // consistent. The reader then appends the eraser and the icons end as in the fixture.
  bytes.replace("\r\n4\r\nSN", "\r\n3\r\nSN");
  bytes.replace("**" + D + "M" + D + "Clear" + D + "N\r\n", "");
  const QString without = dir.filePath("no-eraser.kvf");
  QFile out(without);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  TPlanner r;
  ASSERT_EQ(Read(r, without), 0);
  EXPECT_TRUE(Dump(r).contains("icons SN,GA,MB,**"));
}

// The older readers report names they had to change (an empty name, one
// that repeats another in another letter case) in ErrorNamesList; a version
// 4.0 read changes such names too but leaves ErrorNamesList alone.
TEST_F(OldPlannerFile, NamesThatHadToChangeAreReportedByTheOlderReaders) {
  const QByteArray d(1, char(0xFE));
  const struct {
    const char* fixture;
    QByteArray from, to;
    bool reported;
    const char* name;  // of resource 1 after the read
  } cases[] = {
      {"v32-ward.kvf", QByteArray(), QByteArray(), false, "Bob"},
      {"v32-ward.kvf", "Admin" + d + "Bob" + d, "Admin" + d + "ANN" + d, true, "ANN 1"},
      {"v32-ward.kvf", "Admin" + d + "Bob" + d, "Admin" + d + d, true, "Admin"},
      {"v21-old.kvf", QByteArray(), QByteArray(), false, "Bob"},
      {"v21-old.kvf", "Admin" + d + "Bob" + d, "Admin" + d + "ann" + d, true, "ann 1"},
      {"v21-old.kvf", "Admin" + d + "Bob" + d, "Admin" + d + "[None]" + d, true, "Admin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.to.toStdString());
    TPlanner p;
    ASSERT_EQ(Read(p, Variant(c.fixture, c.from, c.to)), 0) << InternalErrors().join("\n").toStdString();
    EXPECT_EQ(p.ErrorNamesList(), c.reported);
    ASSERT_GE(p.ResourceCount(), 2);
    EXPECT_EQ(p.Resource(1)->Name(), c.name);
  }

  // A version 4.0 file can hold an empty name for resource 2 without ErrorNamesList being set.
  TPlanner v4;
  ASSERT_EQ(Read(v4, DataFile("v4-full.kvf")), 0);
  EXPECT_TRUE(v4.Resource(2)->Name().isEmpty()) << "\"[None]\" without a first category value: no name";
  EXPECT_FALSE(v4.ErrorNamesList());
}

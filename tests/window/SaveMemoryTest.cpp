// File > Save writes the planner as it goes: the memory the save adds to
// the process (its peak resident memory during the save, against what was
// resident before it) is a small share of the file's size, not the grid's
// text and the file's bytes held whole. The planner saved reads back equal.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest/QTest>

#include "../common/ComparableLines.h"
#include "../common/ResidentMemory.h"
#include "FileCommandsFixture.h"

namespace {

class SaveMemory : public FileCommandsFixture {
 protected:
  // 1,500 resources over three years in two periods a day, an icon in every
  // third cell and a note in one cell in a hundred: a file of about 6.6 MB,
  // many times what a save holds at once.
  void OpenLarge() {
    QStringList names;
    for (int i = 0; i < 1500; ++i) names.append(QStringLiteral("Person %1").arg(i));
    auto p = MakePlainPlanner(D(2026, 12, 27), {QStringLiteral("AM"), QStringLiteral("PM")}, names);
    p->Toolbar().SetUpDefaultIcons();
    // A plain icon (the first default icon is the whole-column one).
    const QString plain = TKVToolbar::DefaultIconCode(1);
    const int rows = p->ResourceCount() * p->Shifts();
    for (int row = 0; row < rows; ++row) {
      for (int c = row % 3; c < p->DayColumnCount(); c += 3) p->Cell(row, c)->Symbol = plain;
      p->Cell(row, row % p->DayColumnCount())->Note = QStringLiteral("Note %1").arg(row);
    }
    p->SetFilePath(Path("a.kvf"));
    p->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    p->SavePlanner();
    ASSERT_EQ(p->ErrorFileSave(), 0);
    p.reset();
    MakeWritable(Path("a.kvf"));
    prog->Started = true;
    settings->SetAutoSave(0);
    Show(ReadHeld(Path("a.kvf")));
    window->SetUpAutoSave();
    // The symbols toolbar, whose eraser the Delete key uses, as the start-up
    // makes it for a planner.
    window->SetUpPlannerToolbar();
    window->ClearUndo();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
};

TEST_F(SaveMemory, FileSaveAddsASmallShareOfTheFilesSize) {
  ASSERT_NO_FATAL_FAILURE(OpenLarge());
  const qint64 fileBytes = QFileInfo(Path("a.kvf")).size();
  ASSERT_GT(fileBytes, 6 << 20);
  // A change to save: the Delete key on the selected cell, whose icon goes.
  window->SetGridSelection(QRect(0, 0, 1, 1));
  window->GridMouseMove(0, 0, QPoint());
  QTest::keyClick(window->Grid(), Qt::Key_Delete);
  ASSERT_TRUE(window->Planner()->HasChanged());
  QApplication::processEvents();

  const long long before = StatusBytes("VmRSS");
  if (before < 0 || !ResetPeak()) GTEST_SKIP() << "the system keeps no peak that can be set back";
  QTest::keyClick(window->Grid(), Qt::Key_S, Qt::ControlModifier);
  const long long peak = StatusBytes("VmHWM");
  ASSERT_FALSE(window->Planner()->HasChanged()) << "File > Save saved";
  // Holding the grid's text or the file's bytes whole would add two to
  // three times the file's size. Under AddressSanitizer freed blocks wait in
  // its quarantine instead of being used again, so the figure there is all
  // that the save takes from the heap, some half of the file's size.
  EXPECT_LE(peak - before, fileBytes) << "added " << (peak - before) << " bytes for a file of " << fileBytes;

  TPlanner back;
  back.SetFilePath(Path("a.kvf"));
  back.ReadPlanner();
  ASSERT_EQ(back.ErrorFileRead(), 0);
  EXPECT_EQ(ComparableLines(back), ComparableLines(*window->Planner()));
}

}  // namespace

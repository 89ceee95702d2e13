// A command that replaces the whole planner (Options > File settings and
// OK) gives the replaced planner's rows of cells back to the system: after
// several rounds, and saves between them, the rows the process holds are
// those of the one planner shown.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "DialogFactory.h"
#include "FileCommandsFixture.h"
#include "RowPool.h"

namespace {

class WholePlannerMemory : public FileCommandsFixture {
 protected:
  // The fixture planner over a whole year with 600 resources: its rows of
  // cells take several chunks of the row pool.
  void OpenLarge() {
    auto p = MakePlanner();
    SetWeekDates(*p, D(2024, 1, 1), D(2024, 12, 29));
    const TResource first = *p->Resource(0);
    while (p->ResourceCount() < 600) {
      TResource r = first;
      r.SetName(QStringLiteral("Person %1").arg(p->ResourceCount()));
      p->AddResource(r, p->ResourceCount());
    }
    for (int i = 0; i < p->ResourceCount(); i += 7) p->Cell(2 * i, i % 300)->Note = QStringLiteral("Note %1").arg(i);
    p->SetFilePath(Path("a.kvf"));
    p->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    p->SavePlanner();
    ASSERT_EQ(p->ErrorFileSave(), 0);
    p.reset();
    MakeWritable(Path("a.kvf"));
    prog->Started = true;
    Show(ReadHeld(Path("a.kvf")));
    window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    window->ClearUndo();
    window->show();
    Activate();
  }

  void Activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Options > File settings through the menu bar, the second title typed
  // over, then OK.
  bool FileSettingsOK(const QString& title) {
    return ConfirmWithOK([this] { OpenFileSettings(); },
                         [&title](QDialog& form) {
                           auto* edit = form.findChild<QLineEdit*>("txtTitle2");
                           ASSERT_TRUE(edit);
                           edit->selectAll();
                           QTest::keyClicks(edit, title);
                         });
  }
};

TEST_F(WholePlannerMemory, FileSettingsGivesTheReplacedPlannersRowsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenLarge());
  const QString title = window->Planner()->Title2();
  // Chunks earlier tests emptied are not this planner's.
  Allocator::ReleaseFreeRowChunks();
  const std::size_t opened = Allocator::RowChunkBytes();
  // A planner this size takes more than one chunk of 4 MB.
  ASSERT_GT(opened, std::size_t{4} << 20);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(FileSettingsOK(QStringLiteral("Round %1").arg(round)));
    EXPECT_EQ(window->Planner()->Title2(), QStringLiteral("Round %1").arg(round));
    EXPECT_TRUE(window->Planner()->HasChanged());
    ASSERT_NO_FATAL_FAILURE(Activate());
    QTest::keyClick(window->Grid(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(window->Planner()->HasChanged());
    // The rows of the planner shown, and at most one chunk more that the
    // planner built shares with rows of the planner it replaced.
    EXPECT_LE(Allocator::RowChunkBytes(), opened + (std::size_t{4} << 20));
  }
  // Undo brings the planner before the rounds back, its cells with it.
  EXPECT_EQ(window->Planner()->Cell(2 * 7, 7)->Note, QStringLiteral("Note 7"));
  for (int round = 3; round >= 1; --round) {
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Activate());
    QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  }
  EXPECT_EQ(window->Planner()->Title2(), title);
  EXPECT_EQ(window->Planner()->Cell(2 * 7, 7)->Note, QStringLiteral("Note 7"));
}

}  // namespace

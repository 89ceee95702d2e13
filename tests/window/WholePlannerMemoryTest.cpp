// A command that builds, copies or replaces the whole planner gives what the
// planners it dropped held back to the system once it is over: Options >
// File settings and OK (with a change or without), a report printed
// from the print wizard, which works on a copy, and File > Open of a small
// planner after a large one.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "../common/ResidentMemory.h"
#include "DialogFactory.h"
#include "FileCommandsFixture.h"
#include "FormPrintSelect.h"
#include "FormPrintWizard.h"
#include "HeapTrim.h"
#include "PrintRecorder.h"
#include "ReportFormsFixture.h"
#include "RowPool.h"

namespace {

class WholePlannerMemory : public FileCommandsFixture {
 protected:
  // Writes the fixture planner over a whole year with the given number of
  // resources and a title (which File settings asks for) to path, a note on
  // every noteEvery-th cell of the first period (none for 0).
  void WriteLarge(const QString& path, int resources, int noteEvery) {
    auto p = MakePlanner();
    SetWeekDates(*p, D(2024, 1, 1), D(2024, 12, 29));
    const TResource first = *p->Resource(0);
    while (p->ResourceCount() < resources) {
      TResource r = first;
      r.SetName(QStringLiteral("Person %1").arg(p->ResourceCount()));
      p->AddResource(r, p->ResourceCount());
    }
    for (int i = 0; i < p->ResourceCount(); i += 7) p->Cell(2 * i, i % 300)->Note = QStringLiteral("Note %1").arg(i);
    if (noteEvery > 0)
      for (int i = 0; i < p->ResourceCount(); ++i)
        for (int c = i % noteEvery; c < 350; c += noteEvery)
          if (TCell* cell = p->Cell(2 * i, c))
            cell->Note = QStringLiteral("A note long enough to be worth keeping, %1 of %2").arg(c).arg(i);
    p->SetTitle1(QStringLiteral("Large planner"));
    p->SetFilePath(path);
    p->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    p->SavePlanner();
    ASSERT_EQ(p->ErrorFileSave(), 0);
    p.reset();
    MakeWritable(path);
  }

  // The fixture planner over a whole year with 600 resources: its rows of
  // cells take several chunks of the row pool.
  void OpenLarge() {
    ASSERT_NO_FATAL_FAILURE(WriteLarge(Path("a.kvf"), 600, 0));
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

  // The row chunks of the planner shown, with nothing another test or an
  // earlier command emptied.
  std::size_t ShownPlannersChunks() {
    QApplication::processEvents();
    Allocator::ReleaseFreeRowChunks();
    return Allocator::RowChunkBytes();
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

// Options > File settings confirmed with OK and nothing changed: the planner
// shown stays, and the copy the form worked on and the planner built to
// compare with it leave no emptied chunks behind once the command is over.
TEST_F(WholePlannerMemory, FileSettingsConfirmedUnchangedLeavesNoRowsBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenLarge());
  const TPlanner* held = window->Planner();
  const std::size_t opened = ShownPlannersChunks();
  ASSERT_GT(opened, std::size_t{4} << 20);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    std::size_t duringForm = 0;
    ASSERT_TRUE(
        ConfirmWithOK([this] { OpenFileSettings(); }, [&duringForm](QDialog&) { duringForm = Allocator::RowChunkBytes(); }));
    for (const auto& shown : recorder->Shown) ADD_FAILURE() << shown.Code << " " << shown.Text.toStdString();
    QApplication::processEvents();
    // The form held a copy of the planner's rows while it was open.
    EXPECT_GE(duringForm, opened + opened / 2);
    EXPECT_EQ(window->Planner(), held);
    EXPECT_FALSE(window->Planner()->HasChanged());
    EXPECT_FALSE(Action("actUndo")->isEnabled());
    // The rows of the planner shown, and at most one chunk more.
    EXPECT_LE(Allocator::RowChunkBytes(), opened + (std::size_t{4} << 20));
    ASSERT_NO_FATAL_FAILURE(Activate());
  }
}

}  // namespace

// A report printed from the print wizard (Ctrl+P, Create in the report
// chooser, the planner printout through to its summary): the wizard works on
// a copy of the planner, whose rows' chunks leave the process once the
// command is over.
TEST_F(WholePlannerMemory, APrintedReportsCopyLeavesNoRowsBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenLarge());
  TPrintRecorder printed;
  TMainCommandServices& services = window->CommandServices();
  services.PrinterIsOK = [](bool) { return true; };
  services.CreatePrintTarget = [&printed]() -> std::unique_ptr<TPrintTarget> {
    return std::make_unique<TForwardTarget>(printed);
  };
  const std::size_t opened = ShownPlannersChunks();
  ASSERT_GT(opened, std::size_t{4} << 20);
  std::size_t duringCopy = 0;
  QStringList seen;
  QTimer driver;
  driver.setInterval(10);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* chooser = qobject_cast<TfrmPrintSelect*>(modal)) {
      seen << "chooser";
      QTest::mouseClick(chooser->findChild<QPushButton*>("cmdCreate"), Qt::LeftButton);
    } else if (auto* wizard = qobject_cast<TfrmPrintWizard*>(modal)) {
      seen << "wizard";
      driver.stop();
      duringCopy = Allocator::RowChunkBytes();
      auto* next = wizard->findChild<QPushButton*>("cmdNext");
      QTest::mouseClick(next, Qt::LeftButton);
      QTest::mouseClick(wizard->findChild<QRadioButton*>("optReport0"), Qt::LeftButton);
      for (int step = 0; step < 3; ++step) QTest::mouseClick(next, Qt::LeftButton);
      wizard->reject();
    } else if (modal) {
      // Anything else ends the command.
      driver.stop();
      seen << modal->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    }
  });
  driver.start();
  ASSERT_NO_FATAL_FAILURE(Activate());
  QTest::keyClick(window->Grid(), Qt::Key_P, Qt::ControlModifier);
  driver.stop();
  QApplication::processEvents();
  ASSERT_EQ(seen, (QStringList{"chooser", "wizard"}));
  EXPECT_EQ(printed.Jobs.size(), 1u);
  // The copy held rows of its own while the wizard was open.
  EXPECT_GE(duringCopy, opened + opened / 2);
  EXPECT_LE(Allocator::RowChunkBytes(), opened + (std::size_t{4} << 20));
}

// File > Open (Ctrl+O) of a large planner, then of the small one shown
// before: the process's resident memory comes back near what it was with the
// small one first, the large one's heap and rows gone with it.
TEST_F(WholePlannerMemory, OpeningASmallPlannerAfterALargeOneGivesTheLargeOnesMemoryBack) {
  ASSERT_NO_FATAL_FAILURE(WriteLarge(Path("small.kvf"), 40, 0));
  ASSERT_NO_FATAL_FAILURE(WriteLarge(Path("large.kvf"), 2000, 3));
  prog->Started = true;
  Show(ReadHeld(Path("small.kvf")));
  window->SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  window->ClearUndo();
  ASSERT_NO_FATAL_FAILURE(Activate());
  const auto open = [this](const QString& path) {
    script.OpenPath = path;
    ASSERT_NO_FATAL_FAILURE(Activate());
    QTest::keyClick(window->Grid(), Qt::Key_O, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(window->Planner()->FilePath(), path);
  };
  QApplication::processEvents();
  // What writing the files left in the heap is not the planners'.
  Allocator::TrimHeap();
  const long long first = ResidentBytes();
  ASSERT_NO_FATAL_FAILURE(open(Path("large.kvf")));
  const long long large = ResidentBytes();
  // The large planner takes a good deal of memory beside the small one.
  ASSERT_GT(large - first, 50LL << 20) << first << " then " << large;
  ASSERT_NO_FATAL_FAILURE(open(Path("small.kvf")));
  const long long again = ResidentBytes();
  EXPECT_LT(again - first, (large - first) / 4) << "first " << first << " large " << large << " again " << again;
}

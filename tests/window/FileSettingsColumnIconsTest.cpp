// Options > File settings keeps the planner's whole-column icons, driven as
// the user drives it: the icon's toolbar button on a column, the menu, a
// title changed, OK; then Add resource from the Resources menu, and Ctrl+Z.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"

namespace {

class FileSettingsColumnIcons : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    prog->Started = true;
  }
  TPlanner& P() { return *window->Planner(); }

  // The window over a.kvf with the program's own dialogs and its symbols
  // toolbar, shown and active.
  void OpenShown() {
    Open();
    window->SetUpPlannerToolbar();
    window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QString ColumnIconCode() {
    for (const TKVIcon& icon : P().Toolbar().GetIcons())
      if (icon.ColumnIcon) return icon.Code;
    return QString();
  }
  void Select(int column, int row, int width = 1, int height = 1) {
    window->SetGridSelection(QRect(column, row, width, height));
    window->GridMouseMove(column, row, QPoint());
  }
  int Rows() { return window->GridModel()->rowCount(); }
  // The toolbar button of the icon of code, clicked.
  void ClickIcon(const QString& code) {
    const TKVToolbar& icons = P().Toolbar();
    auto* a = window->findChild<QAction*>(QStringLiteral("X%1").arg(icons.Count() - 1 - icons.IndexOfCode(code)));
    ASSERT_TRUE(a) << code.toStdString();
    auto* button = window->findChild<QToolButton*>(a->objectName());
    ASSERT_TRUE(button) << code.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Edit > Resources > Add resource.
  void OpenAddResource() {
    QMenu* resources = window->Menu("mnuEditResource");
    QAction* item = Action("actAdd");
    ASSERT_TRUE(resources && item && item->isEnabled());
    resources->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(resources));
    QTest::mouseClick(resources, Qt::LeftButton, {}, resources->actionGeometry(item).center());
  }
  // Each day column's whole-column code.
  QStringList ColumnRow() {
    QStringList row;
    for (int c = 0; c < P().DayColumnCount(); ++c) row << P().ColumnSymbol(c).Symbol.ToString();
    return row;
  }
  // Every cell's code, resource by resource.
  QStringList CellCodes() {
    QStringList codes;
    for (int row = 0; row < P().ResourceCount() * P().Shifts(); ++row) {
      QString line;
      for (int c = 0; c < P().DayColumnCount(); ++c) line += P().Cell(row, c)->Symbol.ToString();
      codes << line;
    }
    return codes;
  }
};

// A whole-column icon placed on column 5, and on column 9 whose cells are
// then cut (the column keeps its icon, which no cell shows). File settings
// confirmed with a new title keeps both in the planner's row of whole-column
// icons, so a resource added afterwards gets the icon in both columns. Undo
// takes back the resource, then the settings, to the row and cells as they
// were.
TEST_F(FileSettingsColumnIcons, FileSettingsKeepsTheColumnIconsAndUndoGivesThemBack) {
  ASSERT_NO_FATAL_FAILURE(OpenShown());
  const QString code = ColumnIconCode();
  ASSERT_FALSE(code.isEmpty());
  for (const int column : {5, 9}) {
    Select(column, 0);
    ASSERT_NO_FATAL_FAILURE(ClickIcon(code));
    ASSERT_EQ(P().ColumnSymbol(column).Symbol.ToString(), code);
  }
  Select(9, 0, 1, Rows());
  QTest::keyClick(window->Grid(), Qt::Key_X, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(P().Cell(0, 9)->Symbol.IsEmpty());
  ASSERT_EQ(P().ColumnSymbol(9).Symbol.ToString(), code);
  const QStringList rowBefore = ColumnRow();
  const QStringList codesBefore = CellCodes();
  const QString titleBefore = P().Title1();

  // File settings: the title changed, OK.
  ASSERT_TRUE(ConfirmWithOK([this] { OpenFileSettings(); }, [](QDialog& form) {
    auto* title = form.findChild<QLineEdit*>("txtTitle1");
    ASSERT_TRUE(title);
    title->end(false);
    QTest::keyClicks(title, " 2");
  }));
  ASSERT_EQ(P().Title1(), titleBefore + " 2");
  EXPECT_EQ(ColumnRow(), rowBefore);
  EXPECT_EQ(CellCodes(), codesBefore);

  // Add resource: the new row shows the icon in both columns.
  ASSERT_TRUE(ConfirmWithOK([this] { OpenAddResource(); }, [](QDialog& form) {
    auto* name = form.findChild<QLineEdit*>("txtName");
    ASSERT_TRUE(name);
    QTest::keyClicks(name, "Zed");
  }));
  const int added = P().MasterIndexByName("Zed");
  ASSERT_GE(added, 0);
  for (int s = 0; s < P().Shifts(); ++s) {
    EXPECT_EQ(P().Cell(added * P().Shifts() + s, 5)->Symbol.ToString(), code) << s;
    EXPECT_EQ(P().Cell(added * P().Shifts() + s, 9)->Symbol.ToString(), code) << s;
    EXPECT_TRUE(P().Cell(added * P().Shifts() + s, 6)->Symbol.IsEmpty()) << s;
  }

  // Ctrl+Z twice: the resource goes, then the settings, row and cells as
  // they were.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(P().MasterIndexByName("Zed"), -1);
  EXPECT_EQ(P().Title1(), titleBefore + " 2");
  EXPECT_EQ(ColumnRow(), rowBefore);
  QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(P().Title1(), titleBefore);
  EXPECT_EQ(ColumnRow(), rowBefore);
  EXPECT_EQ(CellCodes(), codesBefore);
}

}  // namespace

#pragma once
// The icon list editor over the main window's fixture planner ("a.kvf",
// cell 0/3 holding GA, the default icon set), with the message recorder,
// the scripted file chooser and bitmaps written by the test.
#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "FileCommandsFixture.h"
#include "FormToolbar.h"
#include "GroupListView.h"
#include "ModGlobal.h"

class ToolbarEditorFixture : public FileCommandsFixture {
 protected:
  void TearDown() override {
    form.reset();
    FileCommandsFixture::TearDown();
  }

  // Opens the editor (shown, not modal) on the window's planner.
  TfrmToolbar& Editor() {
    form = std::make_unique<TfrmToolbar>(*window);
    results = std::make_unique<QSignalSpy>(form.get(), &QDialog::finished);
    form->show();
    QCoreApplication::processEvents();
    return *form;
  }

  template <class T>
  T* Child(const char* name) const {
    T* child = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  bool Enabled(const char* name) const { return Child<QWidget>(name)->isEnabled(); }
  // Clicks an enabled button.
  void Click(const char* name) {
    auto* button = Child<QAbstractButton>(name);
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
    QCoreApplication::processEvents();
  }
  QCheckBox* Box(const char* name) const { return Child<QCheckBox>(name); }
  // The result the window closed with; -1 while it is open.
  int Result() const { return results->isEmpty() ? -1 : results->last().first().toInt(); }

  // The codes of the edited set, in order.
  QStringList Codes() const {
    QStringList out;
    for (const TKVIcon& i : form->EditedSet().GetIcons()) out << i.Code;
    return out;
  }
  static QStringList CodesOf(const TKVToolbar& set) {
    QStringList out;
    for (const TKVIcon& i : set.GetIcons()) out << i.Code;
    return out;
  }
  // The codes of a group of available icons, in order.
  QStringList Available(int group) const {
    QStringList out;
    QListWidget* items = form->AvailableList()->GroupItems(group);
    for (int i = 0; i < items->count(); ++i) out << items->item(i)->data(Qt::UserRole).toString();
    return out;
  }
  // Selects the available built-in icon of that code.
  QListWidgetItem* SelectAvailable(const QString& code) {
    const int g = TKVToolbar::BuiltInIconGroupIndex(code.left(1));
    QListWidget* items = form->AvailableList()->GroupItems(g);
    for (int i = 0; i < items->count(); ++i)
      if (items->item(i)->data(Qt::UserRole).toString() == code) {
        items->setCurrentRow(i);
        QCoreApplication::processEvents();
        return items->item(i);
      }
    ADD_FAILURE() << "not available: " << code.toStdString();
    return nullptr;
  }
  void ShowPage(const char* page) {
    auto* tabs = Child<QTabWidget>("tabAvailable");
    tabs->setCurrentWidget(Child<QWidget>(page));
    QCoreApplication::processEvents();
  }

  // A bitmap file of the given size, one colour with a different corner.
  QString Bitmap(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    if (width > 19 && height > 19) image.setPixelColor(18, 19, QColor(255, 0, 255));
    const QString path = Path(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }
  // Chooses both custom bitmaps through the Browse buttons and a description.
  void ChooseCustom(const QString& toolbarBitmap, const QString& gridBitmap, const QString& description) {
    ShowPage("pagCustom");
    chooser.Paths.push_back(toolbarBitmap);
    Click("cmdCustomBrowseLarge");
    chooser.Paths.push_back(gridBitmap);
    Click("cmdCustomBrowseSmall");
    QLineEdit* text = Child<QLineEdit>("txtCustomDesc");
    text->clear();
    Type(text, description);
  }
  // Types text into a widget a character at a time (the divider included).
  static void Type(QWidget* target, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &release);
    }
  }

  // Fills the edited planner's set up to n icons (and the eraser) with
  // meeting and colour icons.
  static void FillSet(TKVToolbar& set, int n) {
    const int eraser = set.IndexOfCode(conEraserCode);
    if (eraser >= 0) set.DeleteIcon(eraser);
    const QString d = FieldDivider;
    for (QChar first : {u'M', u'A', u'H', u'C', u'S', u'G'})
      for (int i = 0; i < 26 && set.Count() < n; ++i) {
        QString code, description;
        int mask = 0;
        code = QString(first) + QChar(u'A' + i);
        if (!TKVToolbar::IsBuiltInCode(code) || set.IndexOfCode(code) >= 0) continue;
        TKVToolbar::BuiltInIcon(-1, code, description, mask);
        set.AddIconFromFile(code + d + "M" + d + description + d + "F", -1);
      }
    set.AddIconFromFile(conEraserDescription, -1);
  }

  // Drops data on a widget as a drag would end there.
  static void DropOn(QWidget* target, const QPoint& at, QMimeData& data) {
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
  // The centre of a cell of the grid (row 1 is the first icon).
  QPoint CellCentre(int row, int col) const {
    QTableView* grid = form->Grid();
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
  }
  void ClickCell(int row, int col) {
    QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row, col));
    QCoreApplication::processEvents();
  }

  std::unique_ptr<TfrmToolbar> form;
  std::unique_ptr<QSignalSpy> results;
};

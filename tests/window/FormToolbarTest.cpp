// The icon list editor: opening, adding, removing, moving, custom icons and
// the grid, driven offscreen by control name.
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include "FormToolbarFixture.h"
#include "GroupListView.h"
#include "WholeControls.h"
#include "WindowHelpers.h"

namespace {

using IconEditor = ToolbarEditorFixture;

// The editor works on a copy of the planner's set minus its last entry, so it shows one icon
// fewer. Row 1 is current, the save boxes match a planner with no toolbar file, and Up and Add
// start disabled.
TEST_F(IconEditor, OpensOnACopyOfTheSetWithoutTheEraser) {
  Open("GA");
  TfrmToolbar& f = Editor();
  EXPECT_EQ(f.windowTitle(), "Corvalen (Edit planner icons list)");
  EXPECT_EQ(f.minimumSize(), f.size());
  const TKVToolbar& planner = window->Planner()->Toolbar();
  ASSERT_EQ(f.IconCount(), planner.Count() - 1);
  EXPECT_EQ(Codes(), CodesOf(planner).mid(0, planner.Count() - 1));
  EXPECT_EQ(f.Pictures().size(), f.IconCount());
  EXPECT_TRUE(f.EditedSet().GetIcon(0).InUse);  // GA is used by a cell
  EXPECT_FALSE(f.EditedSet().GetIcon(1).InUse);
  EXPECT_EQ(f.CurrentRow(), 1);
  EXPECT_TRUE(Box("chkOverwrite")->isChecked());
  EXPECT_TRUE(Box("chkOverwrite")->isEnabled());
  EXPECT_FALSE(Box("chkSaveExternal")->isChecked());  // the planner has no toolbar file
  EXPECT_FALSE(Enabled("cmdBrowse"));
  EXPECT_TRUE(Enabled("cmdOK"));
  EXPECT_FALSE(Enabled("cmdUp"));
  EXPECT_TRUE(Enabled("cmdDown"));
  EXPECT_FALSE(Enabled("cmdAdd"));  // nothing selected yet

  // The six groups hold the built-in icons the set lacks, in code order.
  TGroupListView* groups = f.AvailableList();
  EXPECT_EQ(groups->Groups(),
            (QStringList{"General", "Alternatives", "Colours", "Meetings", "Hotel/catering", "Shifts"}));
  // The groups list the built-in icons the set lacks: General has only GM left, Meetings has all
  // 26, and Shifts has SH to SQ. Because Meetings is full, item 2 there is MC, and its picture
  // index is 3 × 26 + 2 = 80.
  EXPECT_EQ(Available(0), QStringList{"GM"});
  EXPECT_EQ(Available(2).first(), "CK");
  EXPECT_EQ(Available(3).size(), 26);
  EXPECT_EQ(Available(1).size(), 21);
  EXPECT_EQ(Available(5), (QStringList{"SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SP", "SQ"}));
  // Each item shows its own picture: group x 26 + letter.
  EXPECT_EQ(f.AvailableList()->GroupItems(3)->item(2)->data(TGLVListView::conImageIndexRole).toInt(), 3 * 26 + 2);
  EXPECT_EQ(f.AvailableList()->GroupItems(0)->item(0)->text(), "Meeting");
  // A group with fewer than 26 pictures is filled with its first picture.
  EXPECT_EQ(f.BuiltInPictures().Count(), 6 * 26);
  // Six groups of 26 slots make 156 pictures; Shifts has 17 codes, so slots 147 to 155 repeat slot
  // 130, its first picture, and the last slot is compared with it.
  EXPECT_EQ(f.BuiltInCodes(5).size(), 17);
  EXPECT_EQ(f.BuiltInPictures().Image(5 * 26 + 25).toImage(), f.BuiltInPictures().Image(5 * 26).toImage());
}

TEST_F(IconEditor, CaptionsAndHeadings) {
  Open();
  TfrmToolbar& f = Editor();
  const std::pair<const char*, const char*> captions[] = {
      {"cmdAdd", ">"},
      {"cmdRemove", "<"},
      {"cmdReplace", "&Replace with selected symbol"},
      {"cmdImport", "&Import toolbar"},
      {"cmdOK", "&Save"},
      {"cmdCancel", "Cancel"},
      {"cmdHelp", "&Help"},
      {"cmdBrowse", "&Browse"},
      {"cmdCustomAdd", "&Add"},
      {"cmdCustomClear", "&Clear"},
      {"cmdCustomBrowseLarge", "B&rowse"},
      {"cmdCustomBrowseSmall", "Bro&wse"},
      {"chkOverwrite", "Use saved toolbar with this planner"},
      {"chkSaveExternal", "Save this toolbar as a separate file to use with other planners"},
      {"optCustomFlashLight", "Light"},
      {"optCustomFlashMedium", "Medium"},
      {"optCustomFlashDark", "Dark"}};
  for (const auto& [name, text] : captions) EXPECT_EQ(Child<QAbstractButton>(name)->text(), text) << name;
  EXPECT_TRUE(Child<QRadioButton>("optCustomFlashMedium")->isChecked());
  EXPECT_EQ(Child<QLabel>("lblCustomFilePathLarge")->text(), "Toolbar icon (20x20 pixels)");
  EXPECT_EQ(Child<QLabel>("lblCustomFilePathSmall")->text(), "Grid icon (18x10 pixels)");
  EXPECT_EQ(Child<QGroupBox>("grpAvailable")->title(), "Available symbols");
  EXPECT_EQ(Child<QGroupBox>("grpNewToolbar")->title(), "New symbols toolbar");
  EXPECT_EQ(Child<QGroupBox>("grpSaveOptions")->title(), "Save toolbar options");
  EXPECT_EQ(Child<QGroupBox>("optCustomFlash")->title(), "Flash for note");
  auto* tabs = Child<QTabWidget>("tabAvailable");
  EXPECT_EQ(tabs->tabText(0), "Standard");
  EXPECT_EQ(tabs->tabText(1), "Custom");

  QTableView* grid = f.Grid();
  const QStringList headings = {"", "Description", "Column", "In use", "Tracked", "Custom", "Flash",
                                "Path for toolbar bitmap", "Path for grid bitmap"};
  ASSERT_EQ(grid->model()->columnCount(), 9);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
  // These are the widths at a scale of 100; ColumnWidth scales them by the zoom and drops the
  // fraction, so 55 × 1.5 = 82.5 gives 82 and 120 × 1.5 gives 180.
  const int widths[] = {22, 120, 55, 55, 55, 55, 55, 120, 120};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(grid->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(TfrmToolbar::ColumnWidth(2, 150), 82);
  EXPECT_EQ(TfrmToolbar::ColumnWidth(8, 150), 180);
}

TEST_F(IconEditor, HelpContextFollowsThePage) {
  Open();
  TfrmToolbar& f = Editor();
  std::vector<QString> opened;
  // The viewer records the name of the help file it is asked to open, or a "missing" entry, so the
  // test can see which context each click of Help used.
  const THelpViewer viewer{[&](const QUrl& url) {
                             opened.push_back(url.fileName());
                             return true;
                           },
                           [&](const QString& path) { opened.push_back("missing " + path); },
                           {}};
  SetHelpViewer(&viewer);
  SetHelpFolder(dir.path());
  // The Standard page uses context 105 and the Custom page 107, both through HelpContext and as
  // the window's property.
  EXPECT_EQ(f.HelpContext(), 105);
  EXPECT_EQ(f.property("HelpContext").toInt(), 105);
  Click("cmdHelp");
  ShowPage("pagCustom");
  EXPECT_EQ(f.HelpContext(), 107);
  EXPECT_EQ(f.property("HelpContext").toInt(), 107);
  Click("cmdHelp");
  SetHelpViewer(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].contains("context-105")) << opened[0].toStdString();
  EXPECT_TRUE(opened[1].contains("context-107")) << opened[1].toStdString();
}

TEST_F(IconEditor, TheCustomPageAndTheAvailableIconsShowTheirTextsWholeAtEachZoom) {
  Open();
  // At 100 and 150 zoom, the custom page must show no cut-off control, and each available item's
  // cell must be at least as wide as its size hint.
  for (const int zoom : {100, 150}) {
    SCOPED_TRACE(zoom);
    prog->Scale = zoom;
    Editor();
    ShowPage("pagCustom");
    EXPECT_EQ(WholeControls::Faults(Child<QWidget>("pagCustom")), QStringList());
    ShowPage("pagStandard");
    // Every name in the available icons' groups is shown whole.
    TGroupListView* available = form->AvailableList();
    for (int g = 0; g < available->GroupCount(); ++g) {
      QListWidget* items = available->GroupItems(g);
      for (int i = 0; i < items->count(); ++i) {
        const QRect cell = items->visualItemRect(items->item(i));
        EXPECT_GE(cell.width(), items->sizeHintForIndex(items->model()->index(i, 0)).width())
            << items->item(i)->text().toStdString();
      }
    }
    form.reset();
  }
  // The zoom goes back to 100 so that later tests start at the usual scale.
  prog->Scale = 100;
}

TEST_F(IconEditor, AMissingToolbarFileOpensDetached) {
  WritePlanner(Path("a.kvf"));
  auto planner = ReadHeld(Path("a.kvf"));
  // The planner names a toolbar file that does not exist, so the editor opens detached:
  // chkOverwrite is off and disabled, and neither the set nor the label holds a path.
  planner->Toolbar().TlbFile = Path("gone.tlb");
  planner->UpdateToolbarType();
  Show(std::move(planner)).SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  Editor();
  EXPECT_FALSE(Box("chkOverwrite")->isChecked());
  EXPECT_FALSE(Box("chkOverwrite")->isEnabled());
  EXPECT_TRUE(form->EditedSet().TlbFile.isEmpty());
  EXPECT_TRUE(Child<QLabel>("lblToolbarPath")->text().isEmpty());
}

TEST_F(IconEditor, AddingABuiltInIconBeforeTheCurrentRow) {
  Open();
  TfrmToolbar& f = Editor();
  // With row 3 current, the added icon goes in at index 2, that is row 3, and pushes the old row 3
  // down; the current row number stays 3, now on the new icon.
  f.SetCurrentRow(3);
  const int before = f.IconCount();
  SelectAvailable("MB");
  EXPECT_TRUE(Enabled("cmdAdd"));
  Click("cmdAdd");
  ASSERT_EQ(f.IconCount(), before + 1);
  EXPECT_EQ(f.EditedSet().GetIcon(2).Code, "MB");
  EXPECT_EQ(f.EditedSet().GetIcon(2).Description, "Meeting B");
  EXPECT_EQ(f.EditedSet().GetIcon(2).Mask, 1);
  EXPECT_FALSE(f.EditedSet().GetIcon(2).ColumnIcon);
  EXPECT_EQ(f.CurrentRow(), 3);
  EXPECT_TRUE(f.Changed());
  EXPECT_FALSE(Available(3).contains("MB"));
  EXPECT_EQ(f.Pictures().size(), f.IconCount());
  EXPECT_EQ(f.Pictures()[2].toImage(), IconArt::BuiltInToolbar("MB").toImage());

  // A double-click in the available icons adds as ">" does.
  SelectAvailable("HH");
  // OnDblClick is called directly in place of a real double-click.
  f.AvailableList()->OnDblClick(f.AvailableList());
  EXPECT_EQ(f.EditedSet().GetIcon(2).Code, "HH");
  EXPECT_EQ(f.EditedSet().GetIcon(2).Mask, 2);

  // Two built-in icons are called "Car": the item's own icon is added.
  SelectAvailable("HI");
  Click("cmdAdd");
  EXPECT_EQ(f.EditedSet().GetIcon(2).Code, "HI");
  // AB, the other icon called "Car", stays in the Alternatives group.
  EXPECT_TRUE(Available(1).contains("AB"));
}

TEST_F(IconEditor, DroppingABuiltInIconOnTheGridAddsItAtTheRowUnderTheMouse) {
  Open();
  TfrmToolbar& f = Editor();
  // The window is made tall enough that the grid has empty space below its last row for the second
  // drop.
  f.resize(1000, 1400);  // room below the last row
  QCoreApplication::processEvents();
  SelectAvailable("AA");
  QMimeData data;
  // A drop carrying the item model's mime type adds the selected available icon at the row under
  // the point, so row 5 becomes index 4 and is made current.
  data.setData("application/x-qabstractitemmodeldatalist", QByteArray("item"));
  DropOn(f.Grid()->viewport(), CellCentre(5, 1), data);
  EXPECT_EQ(f.EditedSet().GetIcon(4).Code, "AA");
  EXPECT_EQ(f.CurrentRow(), 5);

  // Below the last row: at the end.
  SelectAvailable("AC");
  const int last = f.IconCount();
  // A point near the viewport's bottom edge lies under no row, so the icon is appended at an index
  // equal to the old count.
  const QPoint below(5, f.Grid()->viewport()->height() - 2);
  ASSERT_LT(f.Grid()->rowAt(below.y()), 0) << "the grid is too short for the test";
  DropOn(f.Grid()->viewport(), below, data);
  EXPECT_EQ(f.EditedSet().GetIcon(last).Code, "AC");
}

TEST_F(IconEditor, AHundredIconsRefuseEveryAddButAReplacementByABuiltInIcon) {
  WritePlanner(Path("a.kvf"));
  auto planner = ReadHeld(Path("a.kvf"));
  // FillSet takes the eraser out, adds built-in icons until there are 100 and puts the eraser
  // back, so the editor shows exactly 100.
  FillSet(planner->Toolbar(), 100);
  Show(std::move(planner)).SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  TfrmToolbar& f = Editor();
  ASSERT_EQ(f.IconCount(), 100);
  const QString gridBitmap = Bitmap("g.bmp", 18, 10);
  const QString toolbarBitmap = Bitmap("t.bmp", 20, 20);

  // Four ways of adding are each refused with 503 from OKToAddToToolbar, leaving 100 icons: Add, a
  // drop, a custom add, and Replace while the Custom page is showing.
  SelectAvailable("GM");
  Click("cmdAdd");
  QMimeData data;
  data.setData("application/x-qabstractitemmodeldatalist", QByteArray("item"));
  DropOn(f.Grid()->viewport(), CellCentre(2, 1), data);
  ChooseCustom(toolbarBitmap, gridBitmap, "Mine");
  Click("cmdCustomAdd");
  Click("cmdReplace");
  EXPECT_EQ(f.IconCount(), 100);
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{503, 503, 503, 503}));
  for (const auto& box : recorder->Shown) EXPECT_EQ(box.Routine, "OKToAddToToolbar");

  // A built-in replacement adds and removes one: still 100.
  ShowPage("pagStandard");
  SelectAvailable("GM");
  f.SetCurrentRow(2);
  // The code on row 2 is kept so the test can check that it leaves the set when GM takes its
  // place.
  const QString replaced = f.EditedSet().GetIcon(1).Code;
  Click("cmdReplace");
  EXPECT_EQ(f.IconCount(), 100);
  EXPECT_EQ(f.EditedSet().GetIcon(1).Code, "GM");
  EXPECT_EQ(f.EditedSet().IndexOfCode(replaced), -1);
}

TEST_F(IconEditor, NoCustomCodeLeftGivesTheLimitMessage) {
  WritePlanner(Path("a.kvf"));
  auto planner = ReadHeld(Path("a.kvf"));
  // Every custom code taken: far more than the editor's limit.
  TKVToolbar& set = planner->Toolbar();
  // The last entry is deleted first and then every remaining one, leaving the set empty before all
  // 156 custom codes, UA to ZZ (6 × 26), and then the eraser are added.
  set.DeleteIcon(set.Count() - 1);
  for (int i = set.Count() - 1; i >= 0; --i) set.DeleteIcon(i);
  const QString d = FieldDivider;
  for (QChar first = u'U'; first <= u'Z'; first = QChar(first.unicode() + 1))
    for (int i = 0; i < 26; ++i) set.AddIconFromFile(QString(first) + QChar(u'A' + i) + d + "M" + d + "x", -1);
  set.AddIconFromFile(conEraserDescription, -1);
  Show(std::move(planner)).SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  TfrmToolbar& f = Editor();
  ChooseCustom(Bitmap("t.bmp", 20, 20), Bitmap("g.bmp", 18, 10), "Mine");
  // The first row is a custom icon of the set: the page is in update mode.
  Click("cmdCustomClear");
  ChooseCustom(Bitmap("t.bmp", 20, 20), Bitmap("g.bmp", 18, 10), "Mine");
  recorder->Shown.clear();
  // With no custom code left, the add gives 503 from cmdCustomAddClick, and the set stays at 156.
  Click("cmdCustomAdd");
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{503}));
  EXPECT_EQ(Routine(503), "cmdCustomAddClick");
  EXPECT_EQ(f.IconCount(), 156);
}

// ---- Custom icons.

TEST_F(IconEditor, ACustomIconIsAddedFromTwoBitmaps) {
  Open();
  TfrmToolbar& f = Editor();
  // Row 2 is current, so the custom icon lands at index 1.
  f.SetCurrentRow(2);
  const QString toolbarBitmap = Bitmap("t.bmp", 20, 20);
  const QString gridBitmap = Bitmap("g.bmp", 18, 10);
  ChooseCustom(toolbarBitmap, gridBitmap, "Mine");
  EXPECT_EQ(Child<QLabel>("lblCustomFilePathLarge")->toolTip(), toolbarBitmap);
  EXPECT_FALSE(Child<QLabel>("imgCustomIconLarge")->pixmap().isNull());
  EXPECT_FALSE(Child<QLabel>("imgCustomIconSmall")->pixmap().isNull());
  EXPECT_FALSE(Enabled("cmdReplace") && f.CustomUpdateMode());
  // Dark is stored in the icon as mask 2.
  Child<QRadioButton>("optCustomFlashDark")->click();
  Click("cmdCustomAdd");
  ASSERT_TRUE(recorder->Shown.empty());
  const TKVIcon icon = f.EditedSet().GetIcon(1);
  // UA is the first custom code because the set holds none yet; the next add takes UB.
  EXPECT_EQ(icon.Code, "UA");
  EXPECT_EQ(icon.Description, "Mine");
  EXPECT_EQ(icon.Mask, 2);
  EXPECT_FALSE(icon.ColumnIcon);
  EXPECT_EQ(icon.ToolbarBitmapFile, toolbarBitmap);
  EXPECT_EQ(icon.GridBitmapFile, gridBitmap);
  EXPECT_EQ(f.CurrentRow(), 2);
  // The pixel at column 18, row 19 is the transparent colour.
  const QImage picture = f.Pictures()[1].toImage();
  EXPECT_EQ(qAlpha(picture.pixel(18, 19)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);

  // The next custom add takes the next code.
  Click("cmdCustomAdd");
  EXPECT_EQ(f.EditedSet().GetIcon(1).Code, "UB");
}

TEST_F(IconEditor, BadBitmapsGiveTheirMessageAndAddNothing) {
  Open();
  TfrmToolbar& f = Editor();
  // Each bad toolbar bitmap is paired with a good grid bitmap, so any message comes from the
  // toolbar one.
  const QString grid = Bitmap("g.bmp", 18, 10);
  const QString noPicture = Path("text.bmp");
  {
    QFile file(noPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no picture at all");
  }
  const QString empty = Path("empty.bmp");
  QFile(empty).open(QIODevice::WriteOnly);
  // A bitmap header promising 30000 x 30000 pixels: beyond the reader's limit.
  const QString huge = Path("huge.bmp");
  {
    QByteArray header(54, '\0');
    // put32 stores a 32-bit value low byte first at the given offset of the header.
    auto put32 = [&header](int at, quint32 v) {
      for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    header[26] = 1;
    header[28] = 32;
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header);
  }
  // A copy of a good bitmap whose file name contains FieldDivider is refused like an unreadable
  // file.
  const QString withDivider = Path(QString("a") + FieldDivider + "b.bmp");
  QFile::copy(Bitmap("ok.bmp", 20, 20), withDivider);
  // There are two kinds of failure. A readable bitmap of the wrong size, 16×16 or 21×20 where the
  // label asks for 20x20, is accepted on Browse and refused with 104 on Add. A file that cannot be
  // used gives 20 on Browse, clears the toolbar path and leaves Add disabled.
  const struct {
    QString path;
    int message;
  } cases[] = {{Bitmap("16.bmp", 16, 16), 104}, {Bitmap("21.bmp", 21, 20), 104}, {noPicture, 20},
               {empty, 20},                      {Path("missing.bmp"), 20},       {huge, 20},
               {withDivider, 20}};
  const int before = f.IconCount();
  for (const auto& c : cases) {
    recorder->Shown.clear();
    // Clear returns the page to add mode with no bitmaps before each case.
    Click("cmdCustomClear");
    ChooseCustom(c.path, grid, "Bad");
    if (c.message == 20) {
      EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{20})) << c.path.toStdString();
      EXPECT_EQ(Routine(20), "ShowCustomIcons");
      EXPECT_TRUE(f.ToolbarBitmapPath().isEmpty());
      EXPECT_FALSE(Enabled("cmdCustomAdd"));
    } else {
      EXPECT_TRUE(recorder->Shown.empty()) << c.path.toStdString();
      Click("cmdCustomAdd");
      EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{104})) << c.path.toStdString();
      EXPECT_EQ(Routine(104), "AddIconToToolbar");
    }
    // No case adds an icon or a picture.
    EXPECT_EQ(f.IconCount(), before) << c.path.toStdString();
    EXPECT_EQ(f.Pictures().size(), before);
  }
}

TEST_F(IconEditor, ACustomIconOfTheSetIsShownAndUpdated) {
  Open();
  TfrmToolbar& f = Editor();
  const QString gridBitmap = Bitmap("g.bmp", 18, 10);
  ChooseCustom(Bitmap("t.bmp", 20, 20), gridBitmap, "Mine");
  Click("cmdCustomAdd");
  Click("cmdCustomClear");
  ShowPage("pagStandard");
  // Clicking another row and then row 1 again selects the custom icon there. That brings up the
  // Custom page in update mode, with Add renamed Update and Replace disabled.
  ClickCell(3, 1);
  ClickCell(1, 1);  // back to the custom icon on row 1
  EXPECT_EQ(Child<QTabWidget>("tabAvailable")->currentWidget(), Child<QWidget>("pagCustom"));
  EXPECT_TRUE(f.CustomUpdateMode());
  EXPECT_EQ(Child<QAbstractButton>("cmdCustomAdd")->text(), "Update");
  EXPECT_EQ(Child<QLineEdit>("txtCustomDesc")->text(), "Mine");
  EXPECT_FALSE(Enabled("cmdReplace"));

  // Update: a new toolbar bitmap, description and shade.
  QImage other(20, 20, QImage::Format_RGB32);
  // The new bitmap's odd pixel sits at column 19, row 18, unlike the first bitmap's 18/19, so the
  // transparent colour is seen to come from the new file.
  other.fill(Qt::green);
  other.setPixelColor(19, 18, Qt::red);
  const QString otherPath = Path("other.bmp");
  ASSERT_TRUE(other.save(otherPath, "BMP"));
  chooser.Paths.push_back(otherPath);
  Click("cmdCustomBrowseLarge");
  Child<QLineEdit>("txtCustomDesc")->setText("Changed");
  Child<QRadioButton>("optCustomFlashLight")->click();
  const int count = f.IconCount();
  // Update rewrites the icon in place: the count and the code UA stay, the bitmap and description
  // change, and Light is stored as mask 0.
  Click("cmdCustomAdd");
  EXPECT_EQ(f.IconCount(), count);
  const TKVIcon icon = f.EditedSet().GetIcon(0);
  EXPECT_EQ(icon.Code, "UA");
  EXPECT_EQ(icon.ToolbarBitmapFile, otherPath);
  EXPECT_EQ(icon.Description, "Changed");
  EXPECT_EQ(icon.Mask, 0);
  // The pixel at column 19, row 18 is the transparent colour here.
  EXPECT_EQ(qAlpha(f.Pictures()[0].toImage().pixel(19, 18)), 0);

  // Clear returns to add mode with Medium.
  Click("cmdCustomClear");
  EXPECT_FALSE(f.CustomUpdateMode());
  EXPECT_EQ(Child<QAbstractButton>("cmdCustomAdd")->text(), "&Add");
  EXPECT_TRUE(Child<QRadioButton>("optCustomFlashMedium")->isChecked());
  EXPECT_TRUE(f.ToolbarBitmapPath().isEmpty());
  EXPECT_TRUE(Child<QLineEdit>("txtCustomDesc")->text().isEmpty());
}

TEST_F(IconEditor, TheDividerAndLineBreaksAreRemovedFromDescriptionsAsTyped) {
  Open();
  TfrmToolbar& f = Editor();
  ShowPage("pagCustom");
  QLineEdit* text = Child<QLineEdit>("txtCustomDesc");
  // Typing sends one key event per character, the divider included, and the field drops the
  // divider as it arrives.
  Type(text, "a" + FieldDivider + "b");
  EXPECT_EQ(text->text(), "ab");

  // The grid's description cell.
  ClickCell(2, 1);
  QTableView* grid = f.Grid();
  // Column 1 of the second row is the description cell; its line editor also drops the divider,
  // and Return hands the text to the icon once events have run.
  grid->setCurrentIndex(grid->model()->index(1, 1));
  grid->edit(grid->currentIndex());
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  Type(editor, "x" + FieldDivider + "y");
  EXPECT_EQ(editor->text(), "xy");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor commits once the key is done
  EXPECT_EQ(f.EditedSet().GetIcon(1).Description, "xy");
}

// ---- Removing and moving.

TEST_F(IconEditor, RemovingAnIconInUseAsksAndDetachesTheSet) {
  Open("GA");
  TfrmToolbar& f = Editor();
  ASSERT_EQ(f.EditedSet().GetIcon(0).Code, "GA");
  // With No the icon stays; the 406 question comes from OKToRemoveFromToolbar because GA is used
  // by a cell.
  recorder->Answers = {mrNo};
  Click("cmdRemove");
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{406}));
  EXPECT_EQ(Routine(406), "OKToRemoveFromToolbar");
  EXPECT_EQ(f.EditedSet().GetIcon(0).Code, "GA");

  // Yes removes GA and detaches the set from the planner, so chkOverwrite is cleared and disabled
  // and GA goes back to the head of General.
  recorder->Answers = {mrYes};
  Click("cmdRemove");
  EXPECT_EQ(f.EditedSet().IndexOfCode("GA"), -1);
  EXPECT_FALSE(Box("chkOverwrite")->isChecked());
  EXPECT_FALSE(Box("chkOverwrite")->isEnabled());
  // Built-in icons go back into their group in code order.
  EXPECT_EQ(Available(0).first(), "GA");
  EXPECT_EQ(f.CurrentRow(), 1);

  // Detached: an icon is removed without asking.
  recorder->Shown.clear();
  // Removing the last row keeps the current row on the new last row, and the removed colour icon
  // returns to its group.
  f.SetCurrentRow(f.IconCount());
  const QString last = f.EditedSet().GetIcon(f.IconCount() - 1).Code;
  Click("cmdRemove");
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_EQ(f.EditedSet().IndexOfCode(last), -1);
  EXPECT_EQ(f.CurrentRow(), f.IconCount());  // the last row
  EXPECT_TRUE(Available(2).contains(last));
}

TEST_F(IconEditor, DeleteRemovesTheCurrentIconEvenFromTheDescriptionEditor) {
  Open("GA");
  TfrmToolbar& f = Editor();
  // A row not in use: removed at once, the key consumed.
  f.SetCurrentRow(2);
  const QString second = f.EditedSet().GetIcon(1).Code;
  QTest::keyClick(f.Grid(), Qt::Key_Delete);
  EXPECT_EQ(f.EditedSet().IndexOfCode(second), -1);

  // The description editor open on the icon in use: 406 first.
  f.SetCurrentRow(1);
  QTableView* grid = f.Grid();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  grid->edit(grid->currentIndex());
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  const QString before = editor->text();
  // With the cursor at the start of the description, Delete still removes the icon rather than a
  // character, once 406 is answered Yes.
  editor->setCursorPosition(0);
  recorder->Answers = {mrYes};
  QTest::keyClick(editor, Qt::Key_Delete);
  QCoreApplication::processEvents();
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{406}));
  EXPECT_EQ(f.EditedSet().IndexOfCode("GA"), -1);

  // Anywhere in the window, the custom description included.
  ShowPage("pagCustom");
  const int count = f.IconCount();
  // Delete in the custom description field also removes the current icon.
  QTest::keyClick(Child<QLineEdit>("txtCustomDesc"), Qt::Key_Delete);
  EXPECT_EQ(f.IconCount(), count - 1);
}

TEST_F(IconEditor, ArrowsAndDraggedRowsMoveIcons) {
  Open();
  TfrmToolbar& f = Editor();
  const QStringList start = Codes();
  // Down moves the row-2 icon to row 3 and follows it; two Ups take it to row 1, where Up is
  // disabled, and one Down restores the start order.
  f.SetCurrentRow(2);
  Click("cmdDown");
  EXPECT_EQ(Codes()[2], start[1]);
  EXPECT_EQ(f.CurrentRow(), 3);
  Click("cmdUp");
  Click("cmdUp");
  EXPECT_EQ(Codes()[0], start[1]);
  EXPECT_EQ(f.CurrentRow(), 1);
  EXPECT_FALSE(Enabled("cmdUp"));
  Click("cmdDown");
  EXPECT_EQ(Codes(), start);
  EXPECT_EQ(f.Pictures().size(), f.IconCount());

  // A row dragged to another row: current while dragging, moved on release.
  QWidget* viewport = f.Grid()->viewport();
  // Pressing on row 1 records it as the drag's start, and moving over row 4 starts dragging and
  // makes row 4 current. Releasing moves the row-1 icon to index 3 and shifts rows 2 to 4 up by
  // one.
  QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(1, 1));
  EXPECT_EQ(f.DragStartRow(), 1);
  QMouseEvent move(QEvent::MouseMove, CellCentre(4, 1), viewport->mapToGlobal(CellCentre(4, 1)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  EXPECT_TRUE(f.Dragging());
  EXPECT_EQ(f.CurrentRow(), 4);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(4, 1));
  EXPECT_FALSE(f.Dragging());
  EXPECT_EQ(f.DragStartRow(), -1);
  EXPECT_EQ(Codes()[3], start[0]);
  EXPECT_EQ(Codes()[0], start[1]);
  EXPECT_EQ(f.CurrentRow(), 4);
}

TEST_F(IconEditor, CellsChangeOnTheCurrentRowOnly) {
  Open("GA");
  TfrmToolbar& f = Editor();
  // GA is in use: its column tick cannot change.
  EXPECT_FALSE(f.CellIsEditable(2, 1));
  // The click on GA's Column cell leaves its tick set, as it was.
  ClickCell(1, 2);
  EXPECT_TRUE(f.EditedSet().GetIcon(0).ColumnIcon);
  // GB is not: a click on another row makes it current, a second toggles.
  ClickCell(2, 2);
  EXPECT_EQ(f.CurrentRow(), 2);
  EXPECT_FALSE(f.EditedSet().GetIcon(1).ColumnIcon);
  ClickCell(2, 2);
  EXPECT_TRUE(f.EditedSet().GetIcon(1).ColumnIcon);

  // CellIsEditable takes the column first, then the row, with rows counted from 1. Row 0 is no
  // icon, and on GB only Description and Column can change.
  const struct {
    int col, row;
    bool editable;
  } table[] = {{1, 0, false}, {0, 2, false}, {1, 2, true}, {3, 2, false}, {4, 2, false},
               {5, 2, false}, {6, 2, false}, {7, 2, false}, {8, 2, false}, {2, 2, true}};
  for (const auto& c : table) EXPECT_EQ(f.CellIsEditable(c.col, c.row), c.editable) << c.col << "/" << c.row;

  // A custom icon: Flash steps Light, Medium, Dark, Light; a path cell opens
  // the bitmap dialog.
  ChooseCustom(Bitmap("t.bmp", 20, 20), Bitmap("g.bmp", 18, 10), "Mine");
  // The custom icon is added at row 1, making its Flash cell and both path cells editable.
  f.SetCurrentRow(1);
  Click("cmdCustomAdd");
  ASSERT_EQ(f.EditedSet().GetIcon(0).Code, "UA");
  EXPECT_TRUE(f.CellIsEditable(6, 1) && f.CellIsEditable(7, 1) && f.CellIsEditable(8, 1));
  // Flash starts at Medium, taken from the page; the clicks give Dark, mask 2, and then Light,
  // mask 0.
  ClickCell(1, 6);
  EXPECT_EQ(f.EditedSet().GetIcon(0).Mask, 2);
  ClickCell(1, 6);
  EXPECT_EQ(f.EditedSet().GetIcon(0).Mask, 0);
  const QString another = Bitmap("g2.bmp", 18, 10);
  chooser.Paths.push_back(another);
  // A click on the grid bitmap path cell takes the chooser's next path.
  ClickCell(1, 8);
  EXPECT_EQ(f.EditedSet().GetIcon(0).GridBitmapFile, another);
}

TEST_F(IconEditor, GridColoursAndTicks) {
  Open("GA");
  TfrmToolbar& f = Editor();
  // The window is widened so that every column lies inside the grab of the viewport.
  f.resize(1100, 600);
  QCoreApplication::processEvents();
  f.SetCurrentRow(1);
  const QImage shot = f.Grid()->viewport()->grab().toImage();
  const QPalette pal = f.Grid()->palette();
  const auto at = [&](int row, int col, QPoint offset) {
    const QRect r = f.Grid()->visualRect(f.Grid()->model()->index(row - 1, col));
    return shot.pixelColor(r.topLeft() + offset);
  };
  // Colours are sampled one pixel inside each cell's top-left corner, away from the grid lines.
  EXPECT_EQ(at(1, 1, QPoint(1, 1)), pal.color(QPalette::Highlight));  // the current row
  EXPECT_EQ(at(2, 0, QPoint(1, 1)), pal.color(QPalette::Button));     // the picture column
  EXPECT_EQ(at(2, 3, QPoint(1, 1)), QColor(Qt::white));               // columns 1 to 5
  EXPECT_EQ(at(2, 6, QPoint(1, 1)), QColor(224, 224, 224));           // cannot change
  // The tick pictures stand 20 pixels in and 5 down: GB is not in use, and
  // its "In use" box cannot change.
  const QPixmap tick = f.TickPicture(false, false);
  // The expected tick is the unticked, unchangeable picture drawn on white, compared with the
  // same-sized area of the grab.
  QImage expected(tick.size(), QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    p.drawPixmap(0, 0, tick);
  }
  const QRect inUse = f.Grid()->visualRect(f.Grid()->model()->index(1, 3));
  EXPECT_EQ(shot.copy(QRect(inUse.topLeft() + QPoint(20, 5), tick.size())).convertToFormat(QImage::Format_RGB32),
            expected);
  // Both arguments change the picture: ticked against unticked, and changeable against not.
  EXPECT_NE(f.TickPicture(true, true).toImage(), f.TickPicture(false, true).toImage());
  EXPECT_NE(f.TickPicture(true, true).toImage(), f.TickPicture(true, false).toImage());
}

}  // namespace

namespace {

// A grid row dragged out of the grid travels as a drag of its own, carrying
// its row: a drop on the available icons or on the window removes it.
class IconEditorRowDrag : public ToolbarEditorFixture {
 protected:
  // Presses on row and moves the mouse to the next row: the row is dragged.
  void StartDragging(int row) {
    // The move goes to the next row's centre while the left button is held, which starts the drag
    // and makes that row current.
    QWidget* viewport = form->Grid()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(row, 1));
    QMouseEvent move(QEvent::MouseMove, CellCentre(row + 1, 1), viewport->mapToGlobal(CellCentre(row + 1, 1)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_TRUE(form->Dragging());
    ASSERT_EQ(form->CurrentRow(), row + 1);
  }
};

TEST_F(IconEditorRowDrag, DroppedOnTheAvailableIconsOrTheWindowARowIsRemoved) {
  Open("GA");
  TfrmToolbar& f = Editor();
  // The available icons: the drag comes from the grid.
  const QString third = f.EditedSet().GetIcon(2).Code;
  // StartDragging(3) leaves row 4 current, yet the drop removes the row the drag started on.
  StartDragging(3);
  bool accept = false;
  // OnDragOver accepts only a drag whose source is the grid; a null source is refused.
  f.AvailableList()->OnDragOver(f.AvailableList(), f.Grid(), 30, 10, TDragState::dsDragMove, accept);
  EXPECT_TRUE(accept);
  f.AvailableList()->OnDragOver(f.AvailableList(), nullptr, 30, 10, TDragState::dsDragMove, accept);
  EXPECT_FALSE(accept);
  f.AvailableList()->OnDragDrop(f.AvailableList(), f.Grid(), 30, 10);
  EXPECT_EQ(f.EditedSet().IndexOfCode(third), -1);
  EXPECT_TRUE(Available(0).contains(third));
  // Releasing the button ends the drag before the next part.
  QTest::mouseRelease(f.Grid()->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));

  // The window outside the grid: the row the drag carries.
  const QString fourth = f.EditedSet().GetIcon(3).Code;
  QMimeData data;
  // A drop on the window outside the grid removes the row named by the conRowMimeType data, here
  // row 4.
  data.setData(TfrmToolbar::conRowMimeType, "4");
  DropOn(&f, Child<QWidget>("grpSaveOptions")->mapTo(&f, QPoint(5, 5)), data);
  EXPECT_EQ(f.EditedSet().IndexOfCode(fourth), -1);

  // Back on the grid: moved to the row under the mouse.
  const QString first = f.EditedSet().GetIcon(0).Code;
  // On the grid, the same data moves row 1 to the row under the point: row 3, index 2.
  data.setData(TfrmToolbar::conRowMimeType, "1");
  DropOn(f.Grid()->viewport(), CellCentre(3, 1), data);
  EXPECT_EQ(f.EditedSet().GetIcon(2).Code, first);
}

}  // namespace

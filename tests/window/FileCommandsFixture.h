#pragma once
// The main window over the fixture planner read from a file of its own
// ("a.kvf", held by this program), with the program's temporary file, a
// scripted file chooser and a factory of scripted dialogs.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <deque>
#include <functional>

#include "DialogFactory.h"
#include "MainWindowFixture.h"
#include "ModFileDialogs.h"
#include "ModFiles.h"
#include "ModToolbar.h"
#include "ModPlanner.h"

class TScriptedChooser : public TFileChooser {
 public:
  QString Choose(const TFileDialogRequest& request) override {
    Requests.push_back(request);
    if (Paths.empty()) return QString();
    const QString p = Paths.front();
    Paths.pop_front();
    return p;
  }
  std::deque<QString> Paths;
  std::vector<TFileDialogRequest> Requests;
};

// Dialog doubles: each run is recorded, its result and planner scripted.
struct TDialogScript {
  QStringList Runs;  // "FileDetails 0", "Backup 8", "Preferences", "OpenFile"
  int Result = conDialogOK;
  std::function<std::unique_ptr<TPlanner>()> NewPlanner;
  QString OpenPath;
  bool Available = true;
};

class TScriptedDialogs : public TDialogFactory {
 public:
  explicit TScriptedDialogs(TDialogScript& script) : s_(script) {}
  bool Available(EnumDialog) const override { return s_.Available; }
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget*) override {
    if (!s_.Available) return nullptr;
    struct D : TFileDetailsDialog {
      TDialogScript& s;
      int mode = -1;
      explicit D(TDialogScript& script) : s(script) {}
      void SetMode(int m) override { mode = m; }
      int Run() override {
        s.Runs << QString("FileDetails %1").arg(mode);
        return s.Result;
      }
      std::unique_ptr<TPlanner> TakeNewPlanner() override { return s.NewPlanner ? s.NewPlanner() : nullptr; }
    };
    return std::make_unique<D>(s_);
  }
  std::unique_ptr<TBackupDialog> CreateBackup(QWidget*) override {
    if (!s_.Available) return nullptr;
    struct D : TBackupDialog {
      TDialogScript& s;
      int mode = -1;
      explicit D(TDialogScript& script) : s(script) {}
      void SetMode(int m) override { mode = m; }
      int Run() override {
        s.Runs << QString("Backup %1").arg(mode);
        return s.Result;
      }
    };
    return std::make_unique<D>(s_);
  }
  std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget*) override {
    if (!s_.Available) return nullptr;
    struct D : TPreferencesDialog {
      TDialogScript& s;
      explicit D(TDialogScript& script) : s(script) {}
      int Run() override {
        s.Runs << "Preferences";
        return s.Result;
      }
    };
    return std::make_unique<D>(s_);
  }
  std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget*) override {
    if (!s_.Available) return nullptr;
    struct D : TOpenFileDialog {
      TDialogScript& s;
      explicit D(TDialogScript& script) : s(script) {}
      QString Run() override {
        s.Runs << "OpenFile";
        return s.OpenPath;
      }
    };
    return std::make_unique<D>(s_);
  }

 private:
  TDialogScript& s_;
};

// The code of the cell of resource 0, column 3 in the planner file at path.
inline QString CodeInFile(const QString& path) {
  TPlanner p;
  p.SetFilePath(path);
  p.ReadPlanner();
  return p.ErrorFileRead() == 0 ? p.Cell(0, 3)->Symbol.ToString() : QStringLiteral("<unreadable>");
}

class FileCommandsFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    env.Temp = dir.filePath("kv4temp.tmp");
    prog->TempFile = env.Temp;
    SetFileChooser(&chooser);
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    SetFileChooser(nullptr);
    ResetLastFolder();
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  // Writes small.tlb, a toolbar file of two icons ("GB" and "GC"), chosen by
  // the next file dialog, and imports it as the Symbols menu's import does.
  void ImportSmallToolbar() {
    TKVToolbar small;
    small.SetCount(0);
    small.AddIconFromFile("GB" + FieldDivider + "M" + FieldDivider + "Two" + FieldDivider, -1);
    small.AddIconFromFile("GC" + FieldDivider + "M" + FieldDivider + "Three" + FieldDivider, -1);
    small.SaveToolbar(Path("small.tlb"), QString());
    chooser.Paths = {Path("small.tlb")};
    Action("mnuImportToolbar")->trigger();
  }

  // Writes the fixture planner (cell code of resource 0, column 3) to path,
  // not held by anybody.
  void WritePlanner(const QString& path, const char* code = "GA", const QString& title = "Fixture") {
    auto p = MakePlanner();
    p->Cell(0, 3)->Symbol = code;
    p->SetTitle1(title);
    p->SetFilePath(path);
    p->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    p->SavePlanner();
    ASSERT_EQ(p->ErrorFileSave(), 0);
    MakeWritable(path);
  }
  static void MakeWritable(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
  }
  bool IsReadOnly(const QString& path) const { return PlannerEnvironment().IsReadOnly(path); }

  // Reads path as the program opens it: the lock taken, the default view.
  std::unique_ptr<TPlanner> ReadHeld(const QString& path) {
    auto p = std::make_unique<TPlanner>();
    p->SetFilePath(path);
    p->ReadPlanner();
    EXPECT_EQ(p->ErrorFileRead(), 0);
    p->SetUpUpdateable(false);
    p->CreateViewDefault();
    return p;
  }

  // The window over a.kvf (cell code "GA"), with scripted dialogs.
  TfrmCorvalen& Open(const char* code = "GA") {
    WritePlanner(Path("a.kvf"), code);
    TfrmCorvalen& w = Show(ReadHeld(Path("a.kvf")));
    w.SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
    w.ClearUndo();
    return w;
  }

  QAction* Action(const char* name) { return window->Action(name); }

  // Runs open, which shows a modal dialog, and once it shows lets work
  // work it and clicks its OK button. False when no dialog showed or OK left it open.
  bool ConfirmWithOK(const std::function<void()>& open, const std::function<void(QDialog&)>& work) {
    bool clicked = false, closed = false;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!form) return;
      driver.stop();
      if (work) work(*form);
      if (auto* ok = form->findChild<QPushButton*>("cmdOK")) {
        QTest::mouseClick(ok, Qt::LeftButton);
        clicked = true;
      }
      closed = !form->isVisible();
      if (!closed) form->reject();
    });
    driver.start();
    open();
    driver.stop();
    QApplication::processEvents();
    EXPECT_TRUE(clicked) << "no dialog showed";
    EXPECT_TRUE(closed) << "OK left the dialog open";
    return clicked && closed;
  }

  // Options > File settings, through the menu bar.
  void OpenFileSettings() {
    QMenu* options = window->Menu("mnuOptions");
    QAction* item = Action("mnuFileDetails");
    ASSERT_TRUE(options && item && item->isEnabled());
    options->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(item).center());
  }
  QString Code(int row = 0, int column = 3) { return window->Planner()->Cell(row, column)->Symbol.ToString(); }
  // An edit as the editing commands make it: a copy, the change, the mark.
  void Edit(const char* code, int row = 0, int column = 3) {
    window->SaveForUndo(conUTSYMBOLS);
    window->Planner()->Cell(row, column)->Symbol = code;
    window->SetPlannerHasChanged();
  }
  // Codes of the recorded messages of the program's message routine.
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const auto& b : recorder->Shown) out.push_back(b.Code);
    return out;
  }
  QString Routine(int code) const {
    for (const auto& b : recorder->Shown)
      if (b.Code == code) return b.Routine;
    return QString();
  }
  QString Panel3() const { return window->StatusPanel(3)->text(); }

  TScriptedChooser chooser;
  TDialogScript script;
};

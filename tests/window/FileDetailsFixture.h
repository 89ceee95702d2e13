#pragma once
// The planner settings form over the main-window fixture planner (four weeks
// from Monday 1 January 2024, AM and PM, five resources), with the program's
// temporary file, a scripted file chooser and a counter of beeps. The form's
// controls are found by their given names.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "../core/PlannerFileTestSupport.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "FormFileDetails.h"
#include "ModDates.h"
#include "WindowHelpers.h"
#include "WizardBox.h"

class FileDetailsFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    env.Temp = dir.filePath("kv4temp.tmp");
    prog->TempFile = env.Temp;
    SetFileChooser(&chooser);
    SetBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    form.reset();
    current.reset();
    SetBeepHook(nullptr);
    SetFileChooser(nullptr);
    MainWindowFixture::TearDown();
  }

  // The form in mode over planner (none: start-up), shown offscreen.
  TfrmFileDetails& Open(int mode, TPlanner* planner) {
    form = std::make_unique<TfrmFileDetails>(nullptr, planner);
    form->SetMode(mode);
    form->show();
    return *form;
  }
  // The settings of the fixture planner (given a file path of its own).
  TfrmFileDetails& OpenSettings() {
    if (!current) current = Current();
    return Open(1, current.get());
  }
  std::unique_ptr<TPlanner> Current() {
    auto p = MakePlanner();
    p->SetFilePath(dir.filePath("a.kvf"));
    p->SetTitle1("Office");
    p->SetIsLoaded(true);
    return p;
  }

  template <class T>
  T* C(const char* name) const {
    T* c = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QPushButton* B(const char* name) const { return C<QPushButton>(name); }
  QStringList Items(const char* list) const {
    QStringList out;
    const QListWidget* l = C<QListWidget>(list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  int WorkingStart() const { return DayOf(form->WorkingPlanner().ActiveStartDate()); }
  int WorkingEnd() const { return DayOf(form->WorkingPlanner().ActiveEndDate()); }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const auto& b : recorder->Shown) out.push_back(b.Code);
    return out;
  }
  // Presses OK (settings) or Finish (wizard on its last page).
  bool Confirm() {
    if (form->Mode() == 1)
      B("cmdOK")->click();
    else
      B("cmdNext")->click();
    return form->result() == QDialog::Accepted;
  }

  TScriptedChooser chooser;
  std::unique_ptr<TPlanner> current;
  std::unique_ptr<TfrmFileDetails> form;
  int beeps = 0;
};

inline QDateTime At(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }

#pragma once
// Update logs as the planner programs write them, and the "Review update
// logs" tab over a program folder's log and a planner folder's log.
#include <QTabWidget>

#include "FormWardtool.h"
#include "ModWardtoolINI.h"
#include "TextCodec.h"
#include "WardtoolWindowSupport.h"
#include "WidgetLogView.h"

// One block as the planner program appends it, without its leading empty line.
inline QStringList Block(const QString& date, const QString& user) {
  return {"Date: " + date, "Computer: PC-" + user, "User: " + user, "Updates made:",
          "Corvalen program is being updated."};
}

// A log file: an empty line before each block.
inline QStringList Log(const std::vector<QStringList>& blocks) {
  QStringList lines;
  for (const QStringList& b : blocks) lines << QString() << b;
  return lines;
}

// The lines of the merged log as the tab's view shows them.
inline QStringList ShownLines(TfrmWardtool& w) {
  const QAbstractItemModel* model = Child<TLogView>(w, "ricLog")->model();
  QStringList lines;
  for (int row = 0; row < model->rowCount(); ++row) lines << model->data(model->index(row, 0)).toString();
  return lines;
}

// The same joined with line feeds.
inline QString ShownLog(TfrmWardtool& w) { return ShownLines(w).join('\n'); }

// A block as merged: its lines, then its empty separator.
inline QStringList Merged(const QStringList& block) { return block + QStringList{QString()}; }

inline const QStringList kJan = Block("5 Jan 2025, 09:00", "ann");
inline const QStringList kMar = Block("7 Mar 2025, 10:30", "bob");
inline const QStringList kMay = Block("2 May 2025, 16:45", "cy");

// The program folder's log holds January and May, the planner folder's March.
class LogsTab : public WardtoolWindowTest {
 protected:
  void SetUp() override {
    WardtoolWindowTest::SetUp();
    app = Dir("app");
    plans = Dir("plans");
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    ini.AddPlannerDir(1, plans);
    ASSERT_TRUE(TextCodec::WriteLines(QDir(app).filePath("corvbase.kvk.log"), Log({kJan, kMay})));
    ASSERT_TRUE(TextCodec::WriteLines(QDir(plans).filePath("corvbase.kvk.log"), Log({kMar})));
    ASSERT_TRUE(TextCodec::WriteLines(QDir(plans).filePath("corvbase.kvk"), {"[Update000000]"}));
  }
  void Select(TfrmWardtool& w, std::initializer_list<int> rows) {
    // As a click does: the current row first, then the selection.
    auto* list = Child<QListWidget>(w, "lstLogFiles");
    if (rows.size() > 0) list->setCurrentRow(*rows.begin(), QItemSelectionModel::NoUpdate);
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }
  QString app, plans;
};

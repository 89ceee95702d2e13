// Main window: the network edit lock (the traffic-light command) and the
// two network timers.
#include <QAction>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModFileStatus.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModPlannerReread.h"
#include "ModProg.h"
#include "WindowHelpers.h"

namespace {

// Seconds after a notice of a newer network file before the next one beeps.
constexpr double conNoticeBeepPause = 600.0;
constexpr int conNetworkFileCheck = 10000;

// The modification time of a file as a day number; 0 when it has none.
TDateTime FileTime(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return 0;
  return DateTimeFromQt(info.lastModified());
}

// The picture of a network status: a traffic light whose lit lamp is green
// (14, open read-only), amber (15, a newer file) or red (16, held).
QIcon TrafficLight(int status) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 40));
  p.drawRoundedRect(QRectF(5, 0, 10, 20), 3, 3);
  const QColor lit[3] = {QColor(0, 200, 0), QColor(255, 180, 0), QColor(230, 0, 0)};
  const QColor dark[3] = {QColor(0, 70, 0), QColor(90, 65, 0), QColor(80, 0, 0)};
  for (int lamp = 0; lamp < 3; ++lamp) {
    // Red at the top, green at the bottom.
    const int kind = 2 - lamp;
    p.setBrush(status - 14 == kind ? lit[kind] : dark[kind]);
    p.drawEllipse(QRectF(7, 1 + lamp * 6.2, 6, 6));
  }
  p.end();
  return QIcon(pixmap);
}

int Message(int code, const QString& routine, const QString& info1 = QString(), const QString& info2 = QString(),
            const QString& info3 = QString()) {
  return Prog ? Prog->Error(code, routine, info1, info2, info3) : mrCancel;
}

}  // namespace

void TfrmCorvalen::SetNetworkStatus(int status) {
  static const char* const captions[] = {"Open this planner for editing", "Refresh the planner",
                                         "Close the planner after editing"};
  if (status < 14 || status > 16) return;
  networkStatus_ = status;
  const QString caption = QLatin1String(captions[status - 14]);
  for (const char* name : {"actTrafficLight", "mnuTrafficLight"})
    if (QAction* a = Action(name)) {
      a->setText(caption);
      a->setToolTip(caption);
      a->setProperty(conImageIndexProperty, status);
      a->setIcon(TrafficLight(status));
    }
  if (Prog && Prog->RunFrom == conRFSYSTRAY && planner_)
    SetSysTrayIcon(planner_->IsOnNetwork() ? status - 13 : 0, planner_->TitleToDisplay());
}

void TfrmCorvalen::SetUpNetworkTimers(bool /*fromFile*/) {
  if (!planner_) return;
  // The file's own time, never the local clock: clocks of the machines
  // sharing the folder need not agree.
  planner_->SetTimeLastRead(FileTime(planner_->FilePath()));
  if (planner_->IsOnNetwork() && !planner_->Updateable()) {
    timNetworkFileUpdated_->setInterval(conNetworkFileCheck);
    timNetworkFileUpdated_->start();
  } else {
    timNetworkFileUpdated_->stop();
  }
  SetNetworkStatus(planner_->Updateable() ? 16 : 14);
  if ((Prog && Prog->ProgramIsOnNetwork()) || planner_->IsOnNetwork())
    timNetworkUserUpdate_->start();
  else
    timNetworkUserUpdate_->stop();
}

bool TfrmCorvalen::RereadPlanner() {
  if (!planner_) return false;
  const QString path = planner_->FilePath();
  const TDateTime fileTime = FileTime(path);
  // A read that failed on a network folder is made once more before the
  // user is told, with what was seen then.
  QString seen;
  ++busy_;
  std::unique_ptr<TPlanner> fresh = ReadPlannerAfresh(path, &seen);
  --busy_;
  if (fresh->ErrorFileRead() != 0) {
    // The planner stays as it was.
    if (fresh->ErrorFileRead() > 0)
      Message(fresh->ErrorFileRead(), QStringLiteral("actTrafficLightExecute"), path, QString(), seen);
    return false;
  }
  fresh->SetUserKey(planner_->UserKey());
  fresh->SetUpUpdateable(true);
  fresh->SetTimeLastRead(fileTime);
  fresh->CreateViewDefault();
  std::unique_ptr<TPlanner> old = ReplacePlanner(std::move(fresh));
  old.reset();
  ClearUndo();
  DisplayPlanner(false);
  return true;
}

void TfrmCorvalen::actTrafficLightExecute() {
  if (!planner_) return;
  const QString path = planner_->FilePath();
  switch (networkStatus_) {
    case 14: {
      timNetworkFileUpdated_->stop();
      if (FileTime(path) > planner_->TimeLastRead() && !RereadPlanner()) {
        timNetworkFileUpdated_->start();
        break;
      }
      planner_->OpenForEditing();
      if (planner_->Updateable()) {
        try {
          UpdateNetworkUserFile(3, path, planner_.get());
        } catch (...) {
          // Not marked as editing: the lock is given back.
          SetFileReadOnlyMode(path, 1);
          planner_->SetUpdateable(false);
          timNetworkFileUpdated_->start();
          break;
        }
        SetUpAutoSave();
        SetNetworkStatus(16);
        timNetworkFileUpdated_->stop();
      } else {
        timNetworkFileUpdated_->start();
      }
      break;
    }
    case 15:
      timNetworkFileUpdated_->stop();
      if (!RereadPlanner()) {
        timNetworkFileUpdated_->start();
        break;
      }
      SetUpNetworkTimers(false);
      break;
    case 16: {
      bool refreshDue = false;
      if (planner_->HasChanged()) {
        if (Prog && Prog->AutoSave != 0) {
          timAutoSave_->stop();
          // A save that did not happen keeps the lock.
          if (!SaveCommand() || planner_->HasChanged()) {
            SetUpAutoSave();
            return;
          }
        } else {
          const int answer = Message(400, QStringLiteral("actTrafficLightExecute"));
          if (answer == mrCancel) return;
          if (answer == mrYes) {
            if (!SaveCommand() || planner_->HasChanged()) return;
          } else {
            refreshDue = true;
          }
        }
      }
      planner_->CloseForEditing();
      ClearUndo();
      SetUpAutoSave();
      SetUpNetworkTimers(true);
      if (refreshDue) SetNetworkStatus(15);
      break;
    }
    default:
      return;
  }
  SetUpAutoSave();
  EnableMenuToolbar();
  activateWindow();
}

void TfrmCorvalen::ApplyEditLockTaken() {
  if (!planner_) return;
  SetUpAutoSave();
  // The other copy's saves are what the file holds now: the button offers
  // to read them, over the changes kept here.
  if (planner_->IsOnNetwork()) {
    timNetworkFileUpdated_->stop();
    SetNetworkStatus(15);
  }
  EnableMenuToolbar();
}

void TfrmCorvalen::timNetworkFileUpdatedTimer() {
  if (!planner_) return;
  if (networkStatus_ != 14) {
    timNetworkFileUpdated_->stop();
    return;
  }
  if (FileTime(planner_->FilePath()) > planner_->TimeLastRead()) {
    SetNetworkStatus(15);
    const TDateTime now = Now();
    if ((now - lastNetworkNotice_) * 86400.0 > conNoticeBeepPause) {
      Beep();
      timNetworkFileUpdated_->setInterval(conNetworkFileCheck);
    }
    lastNetworkNotice_ = now;
  }
}

void TfrmCorvalen::timNetworkUserUpdateTimer() {
  if (Prog && Prog->ProgramIsOnNetwork()) UpdateNetworkUserFile(2, QString(), nullptr);
  if (planner_ && planner_->IsOnNetwork()) UpdateNetworkUserFile(2, planner_->FilePath(), planner_.get());
}

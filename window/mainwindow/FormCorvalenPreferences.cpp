// Main window: what applying the user's preferences does to the window.
#include <QAction>

#include "FormCorvalen.h"
#include "FormPreferences.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "WindowHelpers.h"

TPreferencesHost TfrmCorvalen::PreferencesHost() {
  TPreferencesHost host;
  host.Redisplay = [this] {
    // The planner shown again at the new colours and scale.
    ScaleForm(this, 0);
    ScaleSearchWindow();
    DisplayPlanner(false);
  };
  host.SetTray = [this](bool tray) {
    if (tray) SetUpSysTray();
    SetSysTrayActive(tray);
  };
  host.ShowAllToolbars = [this] { ShowAllToolbars(); };
  host.SetUpMenu = [this] { SetUpMenu(); };
  host.SetUpAutoSave = [this] { SetUpAutoSave(); };
  host.ResizeUndoRing = [this](int size) {
    undo_.Resize(size);
    if (QAction* a = Action("actUndo")) a->setEnabled(undo_.CanUndo());
  };
  return host;
}

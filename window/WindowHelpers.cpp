/*
 * Helpers shared by the windows. Beep goes through a replaceable hook. ScaleForm scales a form in
 * steps, keeping the scale within 70..150. FillResourceCombo fills a combo with a "[Start]" row
 * followed by resource names. The help functions open pages from a help folder, which defaults to
 * "help" beside the program: index.html for context 0 and context-N.html otherwise. OpenHelpPage
 * reports a missing file or a failed opening through THelpViewer hooks when set, or a plain
 * message box otherwise, and marks HelpShown once a page opens.
 */
#include "WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <cmath>

#include "DialogOwner.h"
#include "GridGeometry.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "WindowCommon.h"

// Defined by the main window: the planner it shows.
TPlanner* CurrentPlannerOfWindow();

namespace {

// Kept inside a function so the hook exists on first use; an empty hook falls back to the system
// beep.
std::function<void()>& BeepHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void Beep() {
  if (BeepHook())
    BeepHook()();
  else
    QApplication::beep();
}

void SetBeepHook(std::function<void()> hook) { BeepHook() = std::move(hook); }

bool ScaleForm(QWidget* form, int step) {
  if (!form) return false;
  const int s = Prog ? Prog->Scale : 100;
  const bool mainWindow = form->objectName() == QLatin1String("frmCorvalen");
  // A step that would take the scale past 150 or below 70 beeps and does nothing. Step 0
  // re-applies the current scale and is accepted only for the main window.
  if ((step > 0 && s + step > 150) || (step < 0 && s + step < 70) || (step == 0 && !mainWindow)) {
    if (step != 0) Beep();
    return false;
  }
  // A step factor is taken relative to the current scale: s=100, step=10 gives 1.10; s=120,
  // step=10 gives trunc(8.33)+100, so 1.08.
  const double factor = step == 0 ? s / 100.0 : (std::trunc(step * 100.0 / s) + 100.0) / 100.0;
  QFont font = form->font();
  // A font sized in pixels reports no point size, so 8 points is used as the base.
  const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
  if (step == 0) {
    // Step 0 sets the size from 8 points at the current scale: s=120 gives 9.6 points.
    font.setPointSizeF(8.0 * factor);
  } else {
    font.setPointSizeF(base * factor);
  }
  form->setFont(font);
  // Other top-level windows are resized by the same factor; the main window instead takes new grid
  // cell sizes for the new scale.
  if (!mainWindow && form->isWindow()) form->resize(form->size() * factor);
  if (mainWindow) {
    GridCellHeight = GridGeometry::CellHeightAt(s + step);
    GridCellWidth = GridGeometry::CellWidthAt(s + step);
  }
  return true;
}

void FillResourceCombo(QComboBox* combo, int index, bool onlyInView) {
  if (!combo) return;
  combo->clear();
  combo->addItem(QStringLiteral("[Start]"));
  if (const TPlanner* planner = CurrentPlannerOfWindow()) {
    for (int i = 0; i < planner->ResourceCount(); ++i) {
      const TResource* r = planner->Resource(i);
      if (onlyInView && !r->IsInView()) continue;
      combo->addItem(r->Name());
    }
  }
  // index + 1 skips the "[Start]" row and is clamped to the last item: index 5 with three names
  // gives item 3, and index -1 gives "[Start]".
  combo->setCurrentIndex(combo->count() < 2 ? 0 : std::min(index + 1, combo->count() - 1));
}

namespace {

QString& HelpFolderRef() {
  static QString folder;
  return folder;
}

// While null, pages open with the desktop opener and problems are told in message boxes.
const THelpViewer* g_viewer = nullptr;

void OpenHelpPage(int context) {
  if (HelpFolderRef().isEmpty()) SetHelpFile();
  const QString path = HelpPagePath(context);
  // A plain box over the active window, for a page that cannot be shown.
  const auto tell = [&path](const QString& text) {
    QMessageBox box(QMessageBox::Information, ApplicationTitle() + QStringLiteral(" (Help)"),
                    text.arg(QDir::toNativeSeparators(path)), QMessageBox::Ok, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    KeepDialogInFront(&box);
    box.exec();
  };
  if (!QFileInfo::exists(path)) {
    if (g_viewer && g_viewer->Missing)
      g_viewer->Missing(path);
    else
      tell(QStringLiteral("The help page could not be found:\n%1"));
    return;
  }
  const QUrl url = QUrl::fromLocalFile(path);
  // The viewer's Open hook, when set, takes the place of the desktop opener.
  const bool opened = g_viewer && g_viewer->Open ? g_viewer->Open(url) : QDesktopServices::openUrl(url);
  if (opened) {
    if (Prog) Prog->HelpShown = true;
    return;
  }
  // Nothing on the desktop opens web pages: say so, and where the page is,
  // rather than leave the command without an answer.
  if (g_viewer && g_viewer->NotOpened)
    g_viewer->NotOpened(path);
  else
    tell(QStringLiteral("No program was found to show the help page. It can be opened in a web browser:\n%1"));
}

}  // namespace

void SetHelpFile() {
  HelpFolderRef() = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

void SetHelpFolder(const QString& folder) { HelpFolderRef() = folder; }

QString HelpFolder() {
  if (HelpFolderRef().isEmpty()) SetHelpFile();
  return HelpFolderRef();
}

QString HelpPagePath(int context) {
  const QString name =
      context <= 0 ? QStringLiteral("index.html") : QStringLiteral("context-%1.html").arg(context);
  return QDir(HelpFolder()).filePath(name);
}

void ShowContextHelp(QWidget* form) {
  if (!form) form = QApplication::activeWindow();
  // A form without the help context property gives 0, which opens the index page.
  const int context = form ? form->property(conHelpContextProperty).toInt() : 0;
  OpenHelpPage(context);
}

void ShowHelpContext(int context) { OpenHelpPage(context); }
void ShowHelpContents() { OpenHelpPage(0); }

// Only the pointer is kept, so the viewer must stay alive for as long as it is set.
void SetHelpViewer(const THelpViewer* viewer) { g_viewer = viewer; }

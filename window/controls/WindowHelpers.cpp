#include "WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <cmath>

#include "DesktopLink.h"
#include "DialogOwner.h"
#include "GridGeometry.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "WindowCommon.h"

// Defined by the main window: the planner it shows.
TPlanner* CurrentPlannerOfWindow();

namespace {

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
  if ((step > 0 && s + step > 150) || (step < 0 && s + step < 70) || (step == 0 && !mainWindow)) {
    if (step != 0) Beep();
    return false;
  }
  const double factor = step == 0 ? s / 100.0 : (std::trunc(step * 100.0 / s) + 100.0) / 100.0;
  QFont font = form->font();
  const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
  if (step == 0) {
    font.setPointSizeF(8.0 * factor);
  } else {
    font.setPointSizeF(base * factor);
  }
  form->setFont(font);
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
  combo->setCurrentIndex(combo->count() < 2 ? 0 : std::min(index + 1, combo->count() - 1));
}

namespace {

QString& HelpFolderRef() {
  static QString folder;
  return folder;
}

const THelpViewer* g_viewer = nullptr;

// A plain box over the active window, for a page that cannot be shown.
void TellOfPage(const QString& text, const QString& path) {
  QMessageBox box(QMessageBox::Information, ApplicationTitle() + QStringLiteral(" (Help)"),
                  text.arg(QDir::toNativeSeparators(path)), QMessageBox::Ok, DialogOwner());
  box.setTextFormat(Qt::PlainText);
  KeepDialogInFront(&box);
  box.exec();
}

// Nothing on the desktop opens web pages: say so, and where the page is,
// rather than leave the command without an answer.
void TellNotOpened(const QString& path) {
  if (g_viewer && g_viewer->NotOpened)
    g_viewer->NotOpened(path);
  else
    TellOfPage(QStringLiteral("No program was found to show the help page. It can be opened in a web browser:\n%1"),
               path);
}

void OpenHelpPage(int context) {
  if (HelpFolderRef().isEmpty()) SetHelpFile();
  const QString path = HelpPagePath(context);
  if (!QFileInfo::exists(path)) {
    if (g_viewer && g_viewer->Missing)
      g_viewer->Missing(path);
    else
      TellOfPage(QStringLiteral("The help page could not be found:\n%1"), path);
    return;
  }
  const QUrl url = QUrl::fromLocalFile(path);
  if (g_viewer && g_viewer->Open) {
    if (!g_viewer->Open(url)) {
      TellNotOpened(path);
      return;
    }
  } else {
    // The desktop's answer may come later; it is told of then.
    OpenWithDesktop(url, [path] { TellNotOpened(path); });
  }
  if (Prog) Prog->HelpShown = true;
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
  const int context = form ? form->property(conHelpContextProperty).toInt() : 0;
  OpenHelpPage(context);
}

void ShowHelpContext(int context) { OpenHelpPage(context); }
void ShowHelpContents() { OpenHelpPage(0); }

void SetHelpViewer(const THelpViewer* viewer) { g_viewer = viewer; }

namespace {

const char conHelpKeyFilterName[] = "HelpKeyFilter";

// F1 anywhere in the program: the help page of the nearest widget, from the
// one the key went to up to its window and the window it belongs to, that
// carries a help context; the help contents in a window without one (the
// platform's file dialog shown on its own at start-up).
class THelpKeyFilter : public QObject {
 public:
  explicit THelpKeyFilter(QObject* parent) : QObject(parent) {
    setObjectName(QLatin1String(conHelpKeyFilterName));
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
      const int context = w->property(conHelpContextProperty).toInt();
      if (context > 0) {
        ShowHelpContext(context);
        return true;
      }
    }
    ShowHelpContents();
    return true;
  }
};

THelpKeyFilter* InstalledHelpKey() {
  QCoreApplication* app = QCoreApplication::instance();
  return app ? app->findChild<THelpKeyFilter*>(QLatin1String(conHelpKeyFilterName), Qt::FindDirectChildrenOnly)
             : nullptr;
}

}  // namespace

void InstallHelpKey() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || InstalledHelpKey()) return;
  app->installEventFilter(new THelpKeyFilter(app));
}

void RemoveHelpKey() { delete InstalledHelpKey(); }

#include "ModProg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QtDebug>

#include "ModProgInstance.h"
#include "NetworkPaths.h"
#include "StaleTemporaryFiles.h"


TProg* Prog = nullptr;
QString TProg::InstanceName;

TProg::TProg() { SetUpDateOrder(); }

TProg::TProg(TKVIniFile& settings) : m_settings(&settings) {
  RunFrom = conRFNONE;
  SetUpDateOrder();
  SetUpColours();
  OverwriteWarning = settings.GetOverwriteWarning();
  AutoSave = settings.GetAutoSave();
  ShowEmptyCellTooltip = settings.GetShowEmptyCellTooltip();
  UseNewKeyboardShortcuts = settings.GetUseNewKeyboardShortcuts();
  SymbolsPerColumn = 20;
  Scale = settings.GetStartScale();
  CreateTempFile();
  m_channel = std::make_unique<TInstanceChannel>(InstanceName.isEmpty() ? TInstanceChannel::DefaultName() : InstanceName);
  AnotherInstance = m_channel->AnotherInstance();
  m_channel->OnActivate = [this] {
    if (OnActivateRequest) OnActivateRequest();
  };
}

TProg::~TProg() {
  if (m_tempFile) {
    m_tempFile.reset();  // removes the file
  } else if (!TempFile.isEmpty()) {
    QFile::remove(TempFile);  // the fixed fallback name; a failure is ignored
  }
  m_channel.reset();
}

void TProg::CreateTempFile() {
  const QString folder = QDir::tempPath();
  // The undo copies of copies that were killed are removed; this copy's
  // name says whose it is, so that it is removed in turn should it be left.
  StaleTemporaryFiles::Remove(folder);
  m_tempFile = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/kv4") + StaleTemporaryFiles::OwnerMark() +
                                                QStringLiteral("XXXXXX.tmp"));
  m_tempFile->setAutoRemove(true);
  if (m_tempFile->open()) {
    TempFile = m_tempFile->fileName();
    m_tempFile->close();  // the file stays until the object goes
  } else {
    m_tempFile.reset();
    TempFile = folder + QStringLiteral("/~kvtemp.tmp");
  }
}

// --- Messages ----------------------------------------------------------------

int TProg::Error(int code, const QString& routine, const QString& info1, const QString& info2, const QString& info3) {
  LastError = TError{code, routine, info1, info2, info3, mrNone};
  if (code < 1) {
    ErrorLog += Messages::InternalErrorEntry(LastError) + QStringLiteral("\r\n\r\n");
    return mrNone;
  }
  LastError.Result = ShowMessageDialog(LastError);
  return LastError.Result;
}

int TProg::ShowMessageDialog(const TError& request) {
  const TMessageBox box = Messages::Compose(request, DiagnosticMode, Started);
  if (m_presenter) return m_presenter->Show(box);
  qWarning().noquote() << box.Caption << box.Text;
  return Messages::SafeAnswer(box.Buttons);
}

// --- Display settings --------------------------------------------------------

void TProg::SetUpColours() {
  if (!m_settings) return;
  VerticalColour = m_settings->GetVerticalColour();
  HorizontalColour = m_settings->GetHorizontalColour();
  NamesBackColour = m_settings->GetNamesBackColour();
  NamesForeColour = m_settings->GetNamesForeColour();
  NamesHighlightColour = m_settings->GetNamesHighlightColour();
  SelectionColour = m_settings->GetSelectionColour();
}

void TProg::SetScale(int percent) {
  Scale = percent;
  if (m_settings) m_settings->SetStartScale(percent);
}

// --- Network and instances ---------------------------------------------------

bool TProg::ProgramIsOnNetwork() const {
  // The program's file stays where it is for the run: the answer is worked
  // out once (it reads the system's table of mounted file systems) and
  // again only when the network probe changes.
  if (!m_onNetwork || m_onNetworkGeneration != NetworkPaths::Generation()) {
    m_onNetworkGeneration = NetworkPaths::Generation();
    m_onNetwork = NetworkPaths::IsNetworkPath(QCoreApplication::applicationFilePath());
  }
  return *m_onNetwork;
}

bool TProg::ActivateRunningInstance() { return m_channel && m_channel->AnotherInstance() && m_channel->AskToComeForward(); }

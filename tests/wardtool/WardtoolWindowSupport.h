#pragma once
// Recorders and scripted answers for the utility's services, and a fixture
// that installs them around each window test.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "ModWardtoolServices.h"
#include "WardtoolTestSupport.h"
#include "WidgetServices.h"

// Every message shown, in order, with scripted answers to the questions.
class TMessageRecorder : public Wardtool::TMessagePresenter {
 public:
  struct TShown {
    QString Kind;  // "information", "error" or "confirm"
    QString Text;
  };
  std::vector<TShown> Shown;
  std::vector<bool> Answers;  // the answers to Confirm, in order; No when none is left

  void Information(const QString& text) override { Shown.push_back({"information", text}); }
  void Error(const QString& text) override { Shown.push_back({"error", text}); }
  bool Confirm(const QString& text) override {
    Shown.push_back({"confirm", text});
    if (Answers.empty()) return false;
    const bool answer = Answers.front();
    Answers.erase(Answers.begin());
    return answer;
  }
};

// Scripted choices of files and folders; every request is kept. An empty
// answer (or none left) is a cancelled dialog.
class TScriptedChooser : public Wardtool::TChooser {
 public:
  QStringList Files, Folders;
  std::vector<Wardtool::TFileRequest> FileRequests;
  QStringList FolderRequests;

  QString ChooseFile(const Wardtool::TFileRequest& request) override {
    FileRequests.push_back(request);
    return Files.isEmpty() ? QString() : Files.takeFirst();
  }
  QString ChooseFolder(const QString& initial) override {
    FolderRequests.append(initial);
    return Folders.isEmpty() ? QString() : Folders.takeFirst();
  }
};

// Prints into a PDF file; no printer when Cancelled.
class TPdfPrintTarget : public Wardtool::TPrintTarget {
 public:
  QString File;
  bool Cancelled = false;
  QStringList Titles;
  std::unique_ptr<QPrinter> Printer_;

  QPrinter* Printer(const QString& documentTitle, QWidget*) override {
    Titles.append(documentTitle);
    if (Cancelled) return nullptr;
    Printer_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    Printer_->setOutputFormat(QPrinter::PdfFormat);
    Printer_->setOutputFileName(File);
    return Printer_.get();
  }
};

// The text of a PDF file as pdftotext reads it (layout kept per line).
inline QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
  // Ligatures of the PDF's font ("fi") read as their letters.
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

class WardtoolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Wardtool::SetMessagePresenter(&messages);
    Wardtool::SetChooser(&chooser);
    Wardtool::SetPrintTarget(&printer);
    printer.File = root.filePath("printed.pdf");
  }
  void TearDown() override {
    Wardtool::SetMessagePresenter(nullptr);
    Wardtool::SetChooser(nullptr);
    Wardtool::SetPrintTarget(nullptr);
  }
  QString IniPath() const { return root.filePath("wardtool.ini"); }
  QString Dir(const QString& name) const { return MakeDir(root, name); }

  QTemporaryDir root;
  TMessageRecorder messages;
  TScriptedChooser chooser;
  TPdfPrintTarget printer;
};

template <typename T>
T* Child(QWidget& form, const char* name) {
  T* w = form.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

inline QStringList Rows(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Printing into a PDF file from the main window's print commands: each print
// asks for its file, copies of one print stay in one file, and a file that
// cannot be written whole is reported with the file and the reason.
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>

#include "../common/FullDisk.h"
#include "../common/UnprivilegedRerun.h"
#include "FileCommandsFixture.h"
#include "PainterTarget.h"
#include "ModToolbar.h"
#include "PrintCommandsFixture.h"

namespace {

class PrintToPdf : public PrintCommandsFixture {
 protected:
  void SetUp() override {
    PrintCommandsFixture::SetUp();
    // The session printer as the printer dialog leaves it when the user
    // chose "Print to File (PDF)".
    pdfPrinter.setResolution(conPrintUnitsPerInch);
    pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
    pdfPrinter.setOutputFileName(dir.filePath("first choice.pdf"));
    window->CommandServices().CreatePrintTarget = [this]() -> std::unique_ptr<TPrintTarget> {
      return std::make_unique<TPrinterTarget>(pdfPrinter);
    };
    SetFileChooser(&chooser);
  }
  void TearDown() override {
    SetFileChooser(nullptr);
    PrintCommandsFixture::TearDown();
  }
  // The text of a PDF file as pdftotext reads it.
  static QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    if (!pdftotext.waitForFinished(60000)) ADD_FAILURE() << "pdftotext (poppler-utils) did not run";
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
  }
  QString MessageText() const { return recorder->Shown.empty() ? QString() : recorder->Shown.back().Text; }

  QPrinter pdfPrinter{QPrinter::HighResolution};
  TScriptedChooser chooser;
};

}  // namespace

// Two prints into PDF give two files, each with its own report; the second
// is offered the first one's folder and a name from its own title, and two
// copies of one print are one file.
TEST_F(PrintToPdf, EachPrintAsksForItsFile) {
  const QString key = dir.filePath("key.pdf"), notes = dir.filePath("notes.pdf");
  chooser.Paths = {key, notes};
  Fire("actPrintKey");
  settings->SetPrintCopies(2);
  Fire("actPrintNotes");
  EXPECT_TRUE(Codes().empty());
  ASSERT_EQ(chooser.Requests.size(), 2u);
  for (const TFileDialogRequest& r : chooser.Requests) {
    EXPECT_TRUE(r.Save);
    EXPECT_TRUE(r.ConfirmOverwrite);
    EXPECT_EQ(r.DefaultExtension, "pdf");
  }
  EXPECT_EQ(chooser.Requests[0].FileName, "Corvalen Report.pdf");
  EXPECT_EQ(QFileInfo(chooser.Requests[1].Folder).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());

  const QString keyText = PdfText(key), notesText = PdfText(notes);
  EXPECT_TRUE(keyText.contains("Symbols Key"));
  EXPECT_FALSE(keyText.contains("Note 0"));
  EXPECT_TRUE(notesText.contains("Note 0"));
  EXPECT_FALSE(notesText.contains("Symbols Key"));
  // Both copies, one after the other, in the one file.
  EXPECT_EQ(notesText.count("Page 1 of "), 2) << notesText.left(400).toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("first choice.pdf")));
}

// The file chosen in the printer dialog just before is the print's file;
// cancelling the choice prints nothing and says nothing.
TEST_F(PrintToPdf, ThePrinterDialogsChoiceAndACancel) {
  PdfFileJustChosen(pdfPrinter);
  Fire("actPrintKey");
  EXPECT_TRUE(chooser.Requests.empty());
  EXPECT_TRUE(PdfText(dir.filePath("first choice.pdf")).contains("Symbols Key"));
  Fire("actPrintNotes");
  EXPECT_EQ(chooser.Requests.size(), 1u);
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(window->LastReport(), nullptr);
}

// A file that could not be written whole is reported with message 508
// naming the file and the reason, and no broken file is left.
TEST_F(PrintToPdf, AFileNotWrittenWholeSaysWhichAndWhy) {
  const QString missing = dir.filePath("no such folder/notes.pdf");
  chooser.Paths = {missing};
  Fire("actPrintNotes");
  EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed});
  EXPECT_TRUE(MessageText().contains("[" + QDir::toNativeSeparators(missing) + "]")) << MessageText().toStdString();
  EXPECT_TRUE(MessageText().contains("Reason: the folder does not exist.")) << MessageText().toStdString();
  EXPECT_EQ(window->LastReport(), nullptr);

  // A disk with room for a few kilobytes only: the engine writes a file cut
  // short without a word.
  TSmallFileSystem disk(256);
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  ASSERT_TRUE(disk.Fill(8 * 1024));
  recorder->Shown.clear();
  const QString full = disk.Path("notes.pdf");
  chooser.Paths = {full};
  Fire("actPrintNotes");
  EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed});
  EXPECT_TRUE(MessageText().contains("[" + QDir::toNativeSeparators(full) + "]")) << MessageText().toStdString();
  EXPECT_TRUE(MessageText().contains("Reason: the disk is full.")) << MessageText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(full));
  EXPECT_EQ(window->LastReport(), nullptr);
}

// A folder that takes no new files, and a file that may not be written over,
// are each named with their own reason. A process that may write any file
// (as root may) runs the test again as a user who may not.
TEST_F(PrintToPdf, AFolderOrFileThatMayNotBeWrittenSaysSo) {
  using P = QFileDevice::Permission;
  const QString folder = dir.filePath("read only");
  ASSERT_TRUE(QDir(dir.path()).mkdir("read only"));
  ASSERT_TRUE(QFile::setPermissions(folder, P::ReadOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther |
                                                P::ExeOther));
  const QString theirs = dir.filePath("theirs.pdf");
  {
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
  }
  ASSERT_TRUE(QFile::setPermissions(theirs, P::ReadOwner | P::ReadGroup | P::ReadOther));
  if (QFile(theirs).open(QIODevice::ReadWrite)) return TakeRerunWithoutRights();
  struct TCase {
    QString File;
    const char* Reason;
  };
  for (const TCase& c : {TCase{folder + "/notes.pdf", "Reason: the folder cannot be written to."},
                         TCase{theirs, "Reason: the file cannot be written to."}}) {
    recorder->Shown.clear();
    chooser.Paths = {c.File};
    Fire("actPrintNotes");
    EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed}) << c.File.toStdString();
    EXPECT_TRUE(MessageText().contains("[" + QDir::toNativeSeparators(c.File) + "]")) << MessageText().toStdString();
    EXPECT_TRUE(MessageText().contains(c.Reason)) << MessageText().toStdString();
    EXPECT_EQ(window->LastReport(), nullptr);
  }
  EXPECT_FALSE(QFileInfo::exists(folder + "/notes.pdf"));
  QFile kept(theirs);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

// A print of several pages that meets the full disk at a page change, before its end (the engine then refuses
// the new page): the symbols key of a planner with every built-in icon, and a notes report of many pages. Each
// is reported with message 508 naming the file and the reason, as a print that fails at its end is, and leaves
// no file behind; the same print into a file that can take it is then whole again.
TEST_F(PrintToPdf, AFullDiskMetAtAPageChangeSaysWhichFileAndWhy) {
  TPlanner* p = window->Planner();
  const struct {
    const char* Command;
    std::function<void()> Prepare;
  } cases[] = {
      {"actPrintKey",
       [p] {
         TKVToolbar& icons = p->Toolbar();
         icons.SetCount(TKVToolbar::conBuiltInIconCount);
         for (int i = 0; i < TKVToolbar::conBuiltInIconCount; ++i) {
           TKVIcon icon;
           TKVToolbar::BuiltInIcon(i, icon.Code, icon.Description, icon.Mask);
           icons.SetIcon(i, icon);
         }
         icons.AddIconFromFile("Clear", -1);
       }},
      {"actPrintNotes",
       [p] {
         // A note of a dozen words in every cell.
         int n = 0;
         for (int row = 0; row < p->ResourceCount() * p->Shifts(); ++row)
           for (int c = 0; c < p->DayColumnCount(); ++c, ++n) {
             QString text;
             for (int k = 0; k < 12; ++k) text += QString("w%1x%2 ").arg((n * 7919 + k * 104729) % 100003).arg(k);
             p->Cell(row, c)->Note = text;
           }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    c.Prepare();
    window->SetUpPlannerToolbar();
    // The report is of several pages.
    const QString whole = dir.filePath(QString::fromLatin1(c.Command) + ".pdf");
    chooser.Paths = {whole};
    Fire(c.Command);
    ASSERT_TRUE(Codes().empty()) << MessageText().toStdString();
    EXPECT_GE(PdfText(whole).count("Page 2 of "), 1);
    // A disk with no room left.
    TSmallFileSystem disk(512);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(disk.Fill(0));
    const QString full = disk.Path(QString::fromLatin1(c.Command) + ".pdf");
    chooser.Paths = {full};
    Fire(c.Command);
    EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed});
    EXPECT_TRUE(MessageText().contains("[" + QDir::toNativeSeparators(full) + "]")) << MessageText().toStdString();
    EXPECT_TRUE(MessageText().contains("Reason: the disk is full.")) << MessageText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(full));
    recorder->Shown.clear();
    const QString again = dir.filePath(QString::fromLatin1(c.Command) + " again.pdf");
    chooser.Paths = {again};
    Fire(c.Command);
    EXPECT_TRUE(Codes().empty()) << MessageText().toStdString();
    const QString pages = PdfText(whole);
    EXPECT_EQ(PdfText(again).count("Page "), pages.count("Page ")) << pages.count("Page ");
  }
}

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "MessageBoxPresenter.h"
#include "ModProg.h"

namespace {

// Answers the next modal message box with a key once it shows, noting what it
// looked like.
struct BoxSeen {
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  int width = 0;
  int captionRoom = 0;  // the caption in a bold title bar, beside an icon and three buttons
};

void AnswerNextBox(int key, BoxSeen* seen) {
  QTimer::singleShot(0, [key, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      AnswerNextBox(key, seen);  // not shown yet
      return;
    }
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->format = box->textFormat();
    seen->icon = box->icon();
    seen->buttons = box->standardButtons();
    seen->defaultButton = box->standardButton(box->defaultButton());
    seen->width = box->width();
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    seen->captionRoom = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) +
                        4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    QTest::keyClick(box, static_cast<Qt::Key>(key));
  });
}

}  // namespace

TEST(MessageBoxPresenter, ShowsTheCatalogueBoxAndReturnsTheButtonPressed) {
  TProg prog;
  prog.SetPresenter(std::make_shared<TMessageBoxPresenter>());

  BoxSeen seen;
  AnswerNextBox(Qt::Key_Return, &seen);  // the default button: Yes
  EXPECT_EQ(prog.Error(409, "SetUpUpdateable", "/plans/<b>week</b>.kvf"), mrYes);
  EXPECT_EQ(seen.title, "Corvalen (Read-only planner file)");
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_TRUE(seen.text.contains("[/plans/<b>week</b>.kvf]"));
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);

  AnswerNextBox(Qt::Key_Escape, &seen);  // Escape answers Cancel
  EXPECT_EQ(prog.Error(400, "FormCloseQuery"), mrCancel);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

  AnswerNextBox(Qt::Key_Return, &seen);
  EXPECT_EQ(prog.Error(2, "CheckStartupFile", "/plans/a.kvf"), mrOK);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen.text,
            "Corvalen error number 2:\n\nThe selected file [/plans/a.kvf] cannot be found. Please select a different "
            "file.");
}

// A box whose text is short is still wide enough for its caption: the title bar shows "Corvalen (Today's
// messages)" whole beside the window's icon and buttons.
TEST(MessageBoxPresenter, AShortTextKeepsTheCaptionWhole) {
  TProg prog;
  prog.SetPresenter(std::make_shared<TMessageBoxPresenter>());
  BoxSeen seen;
  AnswerNextBox(Qt::Key_Return, &seen);
  EXPECT_EQ(prog.Error(309, "ShowDateMessages", QString(), "Ann: birthday"), mrOK);
  EXPECT_EQ(seen.title, "Corvalen (Today's messages)");
  EXPECT_EQ(seen.text, "Ann: birthday");
  EXPECT_GE(seen.width, seen.captionRoom);
}

// The input box: caption and prompt exact and plain, the default offered,
// the answer returned, Cancel told apart from an empty answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "InputBox.h"

namespace {

// What the dialog showed while open, filled in by the timer and read after ShowInputBox returns;
// Format starts as AutoText, so a dialog without a label fails the plain-text check.
struct TSeen {
  QString Title, Label, Offered;
  Qt::TextFormat Format = Qt::AutoText;
};

}  // namespace

TEST(InputBox, AnswerCancelAndEmptyAnswer) {
  // The cases tell apart an accepted answer kept verbatim even with markup, an accepted empty
  // answer that still returns true, and Cancel, which returns false and leaves the default in
  // place.
  const struct {
    QString answer;
    bool accept;
    bool result;
    QString value;
  } cases[] = {{"Weekly <b>notes</b>", true, true, "Weekly <b>notes</b>"},
               {"", true, true, ""},
               {"ignored", false, false, "Default"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    QString value = "Default";
    std::shared_ptr<TSeen> seen = std::make_shared<TSeen>();
    // A zero-delay timer fires inside the dialog's own event loop, so it finds the box as the
    // active modal widget.
    QTimer::singleShot(0, [seen, &c]() {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen->Title = box->windowTitle();
      seen->Offered = box->textValue();
      if (auto* label = box->findChild<QLabel*>()) {
        seen->Label = label->text();
        seen->Format = label->textFormat();
      }
      box->setTextValue(c.answer);
      c.accept ? box->accept() : box->reject();
    });
    EXPECT_EQ(ShowInputBox("Report name", "Enter the name of the <i>report</i>", value), c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(seen->Title, "Report name");
    EXPECT_EQ(seen->Label, "Enter the name of the <i>report</i>");
    EXPECT_EQ(seen->Format, Qt::PlainText);
    EXPECT_EQ(seen->Offered, "Default");
  }
}

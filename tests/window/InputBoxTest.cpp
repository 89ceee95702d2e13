// The input box: caption and prompt exactly as given and shown as plain
// text; Cancel told apart from an empty answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "../common/QStringPrinter.h"
#include "InputBox.h"

namespace {

TEST(InputBox, ShowsCaptionAndPromptAsPlainText) {
  QInputDialog dialog;
  SetUpInputBox(dialog, "Add a new value", "Enter <b>the</b> name & more", "start");
  EXPECT_EQ(dialog.windowTitle(), "Add a new value");
  EXPECT_EQ(dialog.labelText(), "Enter <b>the</b> name & more");
  EXPECT_EQ(dialog.textValue(), "start");
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  for (const QLabel* label : labels) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// Answers the box when it is shown: with text (accepted) or by cancelling.
void AnswerBox(const QString* text) {
  QTimer::singleShot(0, [text] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    if (text) {
      box->setTextValue(*text);
      box->accept();
    } else {
      box->reject();
    }
  });
}

TEST(InputBox, CancelIsToldApartFromAnEmptyAnswer) {
  QString value = "old";
  const QString empty;
  AnswerBox(&empty);
  EXPECT_TRUE(InputBoxQuery("Change", "New name", value));
  EXPECT_EQ(value, "");
  value = "old";
  AnswerBox(nullptr);
  EXPECT_FALSE(InputBoxQuery("Change", "New name", value));
  EXPECT_EQ(value, "old");
  const QString typed = "Late";
  AnswerBox(&typed);
  EXPECT_TRUE(InputBoxQuery("Change", "New name", value));
  EXPECT_EQ(value, "Late");
}

}  // namespace

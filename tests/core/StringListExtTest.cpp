/*
 * Checks that splitting on a divider and joining back undo each other: n dividers always give n +
 * 1 items, even on empty text. An empty list, or a list of one empty item, joins to empty text. A
 * divider of several characters splits only where the whole sequence appears.
 */
#include <gtest/gtest.h>

#include "StringListExt.h"

namespace {
const QString D = QString(QChar(254));
}

TEST(StringListExt, SplitGivesOneMoreItemThanDividers) {
  struct Case {
    QString text;
    QStringList items;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a" + D, {"a", ""}},
      {"a" + D + D + "b", {"a", "", "b"}},
      {D, {"", ""}},
      {D + "x" + D, {"", "x", ""}},
  };
  for (const auto& c : cases) {
    TStringListExt l(D);
    l.SetText(c.text);
    EXPECT_EQ(QStringList(l), c.items) << c.text.toStdString();
    EXPECT_EQ(l.GetText(), c.text);
  }
}

TEST(StringListExt, EmptyListJoinsToEmptyText) {
  TStringListExt l(D);
  EXPECT_EQ(l.GetText(), QString());
  // One empty item joins to the same text as no items, so joining cannot tell these two lists
  // apart.
  l.append("");
  EXPECT_EQ(l.GetText(), QString());
}

TEST(StringListExt, MultiCharacterDividerSplitsOnlyAtWholeSequence) {
  TStringListExt l;  // CR LF
  l.SetText("a\rb\r\nc\nd");
  EXPECT_EQ(QStringList(l), (QStringList{"a\rb", "c\nd"}));
}

#pragma once
// Text forms of the settings: lists on the field divider, numbers, and the
// one spelling of key names.
#include <QString>
#include <QStringList>

#include "ModGlobal.h"

namespace SettingsText {

// Items of a stored list split at the field divider (an empty text gives no
// items), and joined again.
QStringList Split(const QString& text);
QString Join(const QStringList& items);

// A number written with "." or "," as decimal separator, blanks around it.
double ParseFloat(const QString& text, bool* ok);

// A key name with "/" and "\" replaced by the field divider, and the keys
// this program uses in their own spelling whatever the letter case.
QString FoldKey(const QString& key);

// True when the ini file at path can be read and has the section.
bool IniFileHasSection(const QString& path, const QString& section);

}  // namespace SettingsText

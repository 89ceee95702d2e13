/*
 * Defines the constant tables and the process-wide divider texts; SetFieldDivider keeps
 * CommentMarker as three dividers, and IsUsableFieldDivider decides which single characters may
 * serve as one.
 */
#include "ModGlobal.h"

const char* const VersionHeaders[conVersionCount] = {"Corvalen v2.1", "Corvalen v3.0", "Corvalen v3.1",
                                                     "Corvalen v3.2", "Corvalen v4.0"};

const QColor ColourPalette[15] = {
    QColor(255, 255, 255), QColor(255, 255, 128), QColor(192, 255, 255), QColor(255, 216, 216),
    QColor(128, 255, 128), QColor(255, 255, 0),   QColor(0, 0, 255),     QColor(255, 0, 0),
    QColor(0, 255, 0),     QColor(128, 128, 128), QColor(0, 0, 0),       QColor(0, 0, 192),
    QColor(192, 0, 0),     QColor(0, 128, 128),   QColor(192, 0, 192)};

const char* const ResourceFieldNames[conResourceFieldCount] = {
    "Name", "Icon", "Initials/short name", "Phone number", "Email address", "Start date", "Finish date", "Birthdate"};
const char* const ResourceFieldHeadings[conResourceFieldCount] = {"Name",  "Icon",  "Inits",  "Phone",
                                                                  "Email", "Start", "Finish", "Birthday"};

const char* const ReportTypeNames[conReportTypeCount] = {
    "Planner report", "Symbols key", "Notes report", "Individual schedule", "", "", "", "Statistics report",
    "Summary schedule"};

const char* const Letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                 "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Before any call to SetFieldDivider, all three texts use the default divider.
QString FieldDivider = QString(QChar(conDefaultDivider));
QString CommentMarker = QString(3, QChar(conDefaultDivider));
QString EndMarker = QString(3, QChar(conDefaultDivider)) + QStringLiteral("End of file");

void SetFieldDivider(const QString& divider, bool rebuildEnd) {
  FieldDivider = divider;
  CommentMarker = divider + divider + divider;
  // Without rebuildEnd, EndMarker keeps the divider it was built with.
  if (rebuildEnd) EndMarker = CommentMarker + QStringLiteral("End of file");
}

bool IsUsableFieldDivider(const QString& divider) {
  if (divider.size() != 1) return false;
  const QChar c = divider[0];
  // Refuses blanks and control characters, and also any other non-printing or space character
  // above code 32, such as the no-break space.
  if (c.unicode() <= 32 || !c.isPrint() || c.isSpace()) return false;
  // Only ASCII letters and digits are refused, so a letter above code 127 passes, including the
  // default character 254.
  if (c.unicode() < 128 && c.isLetterOrNumber()) return false;
  // The signs the program writes inside its fields are refused last.
  return !QStringView(u"-*.,/=?[]").contains(c);
}

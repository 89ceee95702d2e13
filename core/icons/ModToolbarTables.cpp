// The built-in icon tables: every built-in code with its description, the
// default icon set, the note-mark shades and the codes of version 2.1 files.
#include <array>

#include "ModToolbar.h"

namespace {

// One table row: a two-character code and its English description.
struct BuiltIn {
  const char* code;
  const char* description;
};

// In table order: groups A, C, G, H, M, S.
const std::array<BuiltIn, TKVToolbar::conBuiltInIconCount> kBuiltIn = {{
    {"AA", "Island"},        {"AB", "Car"},           {"AC", "Train"},
    {"AD", "Boat"},          {"AE", "Bicycle"},       {"AF", "Pound"},
    {"AG", "Dollar"},        {"AH", "Yen"},           {"AI", "Euro"},
    {"AJ", "Ball"},          {"AK", "Soccer"},        {"AL", "Champagne"},
    {"AM", "Box"},           {"AN", "Stopwatch"},     {"AO", "Skyscraper"},
    {"AP", "Crane"},         {"AQ", "Paint"},         {"AR", "Ladder"},
    {"AS", "Computer"},      {"AT", "Network"},       {"AU", "Calculator"},
    {"CA", "Red"},           {"CB", "Yellow"},        {"CC", "Green"},
    {"CD", "Blue"},          {"CE", "Pink"},          {"CF", "Turquoise"},
    {"CG", "Black"},         {"CH", "Brown"},         {"CI", "Orange"},
    {"CJ", "Dark green"},    {"CK", "Light red"},     {"CL", "Light yellow"},
    {"CM", "Light green"},   {"CN", "Light blue"},    {"CO", "Red stripe"},
    {"CP", "Yellow stripe"}, {"CQ", "Green stripe"},  {"CR", "Blue stripe"},
    {"CS", "Pink stripe"},   {"CT", "Turquoise stripe"}, {"CU", "Black stripe"},
    {"CV", "Brown stripe"},  {"CW", "Orange stripe"}, {"CX", "Dark green stripe"},
    {"GA", "Bank holiday"},  {"GB", "Leave requested"}, {"GC", "Leave approved"},
    {"GD", "Other leave"},   {"GE", "Sick leave"},    {"GF", "Maternity leave"},
    {"GG", "Conference"},    {"GH", "Seminar"},       {"GI", "Training"},
    {"GJ", "Entertaining"},  {"GK", "Travelling"},    {"GL", "Financial"},
    {"GM", "Meeting"},       {"GN", "Project planning"}, {"GO", "Project work"},
    {"GP", "Project report"}, {"GQ", "Project presentation"}, {"GR", "Booking requested"},
    {"GS", "Booking approved"}, {"GT", "Booking not available"},
    {"HA", "Chef"},          {"HB", "Knife/fork"},    {"HC", "Knife/fork/plate"},
    {"HD", "Knife/fork/wineglass"}, {"HE", "Key"},    {"HF", "Mop/bucket"},
    {"HG", "Bed"},           {"HH", "Luggage"},       {"HI", "Car"},
    {"HJ", "Trowel"},        {"HK", "Carrot"},        {"HL", "Chop"},
    {"HM", "Bread"},         {"HN", "Burger"},        {"HO", "Telephone"},
    {"HP", "Gift"},          {"HQ", "Golf"},          {"HR", "Swimming"},
    {"HS", "Champagne glass"},
    {"MA", "Meeting A"},     {"MB", "Meeting B"},     {"MC", "Meeting C"},
    {"MD", "Meeting D"},     {"ME", "Meeting E"},     {"MF", "Meeting F"},
    {"MG", "Meeting G"},     {"MH", "Meeting H"},     {"MI", "Meeting I"},
    {"MJ", "Meeting J"},     {"MK", "Meeting K"},     {"ML", "Meeting L"},
    {"MM", "Meeting M"},     {"MN", "Meeting N"},     {"MO", "Meeting O"},
    {"MP", "Meeting P"},     {"MQ", "Meeting Q"},     {"MR", "Meeting R"},
    {"MS", "Meeting S"},     {"MT", "Meeting T"},     {"MU", "Meeting U"},
    {"MV", "Meeting V"},     {"MW", "Meeting W"},     {"MX", "Meeting X"},
    {"MY", "Meeting Y"},     {"MZ", "Meeting Z"},
    {"SA", "Split shift"},   {"SB", "Shift 1"},       {"SC", "Shift 2"},
    {"SD", "Shift 3"},       {"SE", "Shift 4"},       {"SF", "Shift 5"},
    {"SG", "Shift 6"},       {"SH", "Shift 7"},       {"SI", "Shift 8"},
    {"SJ", "Shift 9"},       {"SK", "Shift 10"},      {"SL", "Shift AM"},
    {"SM", "Shift PM"},      {"SN", "Sunrise"},       {"SO", "Midday"},
    {"SP", "Sunset"},        {"SQ", "Night"},
}};

// The 36 icons of the default set in their set order; descriptions come from this table, so CE
// reads Purple here, and GM is not among them.
const std::array<BuiltIn, TKVToolbar::conDefaultIconCount> kDefault = {{
    {"GA", "Bank holiday"},     {"GB", "Leave requested"},  {"GC", "Leave approved"},
    {"GD", "Other leave"},      {"GE", "Sick leave"},       {"GF", "Maternity leave"},
    {"GG", "Conference"},       {"GH", "Seminar"},          {"GI", "Training"},
    {"GJ", "Entertaining"},     {"GK", "Travelling"},       {"GL", "Financial"},
    {"GN", "Project planning"}, {"GO", "Project work"},     {"GP", "Project report"},
    {"GQ", "Project presentation"}, {"SB", "Shift 1"},      {"SC", "Shift 2"},
    {"SD", "Shift 3"},          {"SE", "Shift 4"},          {"SF", "Shift 5"},
    {"SG", "Shift 6"},          {"SA", "Split shift"},      {"GR", "Booking requested"},
    {"GS", "Booking approved"}, {"GT", "Booking not available"}, {"CA", "Red"},
    {"CB", "Yellow"},           {"CC", "Green"},            {"CD", "Blue"},
    {"CE", "Purple"},           {"CF", "Turquoise"},        {"CG", "Black"},
    {"CH", "Brown"},            {"CI", "Orange"},           {"CJ", "Dark green"},
}};

// Groups in the order the user interface presents them.
const char* const kGroupLetters[TKVToolbar::conGroupCount] = {"G", "A", "C", "M", "H", "S"};

// Old one-character codes "A" to "Y".
const char* const kOldLetterCodes[25] = {"GB", "GC", "GD", "GG", "GH", "GI", "GJ", "GE", "GF",
                                         "GK", "GL", "GN", "GO", "GP", "GQ", "SB", "SC", "SD",
                                         "SE", "SF", "SG", "SA", "GR", "GS", "GT"};

}  // namespace

int TKVToolbar::BuiltInIcon(int index, QString& code, QString& description, int& mask) {
  int found = -1;
  // An index of 127 or more finds nothing; an index from 0 to 126 is taken as it is, without
  // looking at the code.
  if (index >= conBuiltInIconCount) {
    found = -1;
  } else if (index >= 0) {
    found = index;
  } else {
    // Code match comes first, ignoring case: index -1 with code ga finds 45 and returns code GA,
    // description Bank holiday and mask 1.
    for (int i = 0; i < conBuiltInIconCount && found < 0; ++i)
      if (code.compare(QLatin1String(kBuiltIn[i].code), Qt::CaseInsensitive) == 0) found = i;
    // Only tried when no code matched; an empty description never matches, and the first row wins,
    // so Car finds AB at index 1, not HI.
    for (int i = 0; i < conBuiltInIconCount && found < 0; ++i)
      if (!description.isEmpty() &&
          description.compare(QLatin1String(kBuiltIn[i].description), Qt::CaseInsensitive) == 0)
        found = i;
  }
  if (found >= 0) {
    // A found row overwrites code and description with the table's own spelling, so a lower-case
    // code comes back upper case.
    code = QLatin1String(kBuiltIn[found].code);
    description = QLatin1String(kBuiltIn[found].description);
  }
  // The mask is set even when nothing is found, from the code as passed in, so an unknown code
  // gets mask 1.
  mask = MaskOfCode(code);
  return found;
}

QString TKVToolbar::BuiltInIconGroupLetter(int groupIndex) {
  // Example: group index 0 gives G and 5 gives S, in interface order rather than table order.
  if (groupIndex < 0 || groupIndex >= conGroupCount) return QString();
  return QLatin1String(kGroupLetters[groupIndex]);
}

int TKVToolbar::BuiltInIconGroupIndex(const QString& letter) {
  for (int i = 0; i < conGroupCount; ++i)
    if (letter == QLatin1String(kGroupLetters[i])) return i;
  // An unknown letter, or a lower-case one since the comparison keeps case, gives 255 rather than
  // -1.
  return 255;
}

bool TKVToolbar::IsBuiltInCode(const QString& code) {
  // Exact comparison, unlike the lookup in BuiltInIcon: ga is not a built-in code here.
  for (const BuiltIn& b : kBuiltIn)
    if (code == QLatin1String(b.code)) return true;
  return false;
}

int TKVToolbar::MaskOfCode(const QString& code) {
  // Upper-cased first, so case does not matter; CD, CR and HH get 2, AQ, SN, SP and SQ get 0, and
  // every other code, unknown ones included, gets 1.
  const QString c = code.toUpper();
  if (c == QLatin1String("CD") || c == QLatin1String("CR") || c == QLatin1String("HH")) return 2;
  if (c == QLatin1String("AQ") || c == QLatin1String("SN") || c == QLatin1String("SP") ||
      c == QLatin1String("SQ"))
    return 0;
  return 1;
}

QString TKVToolbar::MaskLetter(int mask) {
  // The inverse of the mask parsing in AddIconFromFile: 0 is L, 2 is D and any other value is M.
  if (mask == 0) return QStringLiteral("L");
  if (mask == 2) return QStringLiteral("D");
  return QStringLiteral("M");
}

QString TKVToolbar::NewCodeForOld(const QString& oldCode) {
  // Only single-character codes convert; an empty or longer code becomes the eraser code.
  if (oldCode.size() != 1) return conEraserCode;
  const char16_t c = oldCode[0].unicode();
  if (c == u' ') return conEmptyCode;
  if (c == u'*') return QStringLiteral("GA");
  if (c == u'-') return conNotAvailableCode;
  if (c == u'=') return QStringLiteral("GM");
  // A to Y index the 25-entry table: A gives GB and Y gives GT; Z is outside every range and falls
  // through to the eraser code.
  if (c >= u'A' && c <= u'Y') return QLatin1String(kOldLetterCodes[c - u'A']);
  // Lower-case letters map to the meeting group: c gives MC.
  if (c >= u'a' && c <= u'z') return QStringLiteral("M") + QChar(char16_t(u'A' + (c - u'a')));
  // Digits map to the first ten colours: 3 gives CD.
  if (c >= u'0' && c <= u'9') return QStringLiteral("C") + QChar(char16_t(u'A' + (c - u'0')));
  return conEraserCode;
}

QString TKVToolbar::DefaultIconCode(int i) {
  // An out-of-range index gives an empty string, as it does in DefaultIconDescription.
  if (i < 0 || i >= conDefaultIconCount) return QString();
  return QLatin1String(kDefault[i].code);
}

QString TKVToolbar::DefaultIconDescription(int i) {
  if (i < 0 || i >= conDefaultIconCount) return QString();
  return QLatin1String(kDefault[i].description);
}

/*
 * Keeps start-at-login entries as numbered slots 1 to 99. The free functions go through Current(),
 * which is a service installed by a caller or else a static platform store: Run-key values on
 * Windows, XDG desktop files elsewhere. NumberedEntries scans the slots with LoadEntry, matches an
 * entry by its last argument through SamePath, and writes or removes it through the store's
 * StoreEntry and EraseEntry. On desktops, DesktopExecValue writes an Exec line in two layers
 * (quoting escapes, then string-value escapes), and SplitDesktopExec undoes them in the reverse
 * order.
 */
#include "AutoStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include "SafeSave.h"

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace AutoStart {

namespace {

// Not owned; while null, Current() falls back to the static store of Own().
Service* g_installed = nullptr;

#ifdef Q_OS_WIN
// Values "Corvalen(NN)" of the user's Run key, data: "program" /s "path".
class RunKeyEntries : public NumberedEntries {
 protected:
  // Two-digit zero-padded number: n = 7 gives "Corvalen(07)".
  static QString ValueName(int n) { return QStringLiteral("Corvalen(%1)").arg(n, 2, 10, QLatin1Char('0')); }
  static QSettings& Key() {
    static QSettings key(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                         QSettings::NativeFormat);
    return key;
  }
  SlotState LoadEntry(int n, QStringList& args) const override {
    args.clear();
    const QString data = Key().value(ValueName(n)).toString();
    // A missing or blank value is a free slot, so Write may reuse it.
    if (data.trimmed().isEmpty()) return SlotState::Free;
    // Windows paths hold no double quote: a quoted word runs to the next one.
    QString word;
    bool quoted = false, inWord = false;
    // Quotes only toggle quoting and are dropped. For example, "C:\P\c.exe" /s "D:\p.kvf" gives
    // the three words C:\P\c.exe, /s and D:\p.kvf; an empty pair "" still gives an empty word
    // because it sets inWord.
    for (QChar c : data) {
      if (c == QLatin1Char('"')) {
        quoted = !quoted;
        inWord = true;
      } else if (c == QLatin1Char(' ') && !quoted) {
        if (inWord) args.append(word);
        word.clear();
        inWord = false;
      } else {
        word.append(c);
        inWord = true;
      }
    }
    if (inWord) args.append(word);
    return SlotState::Taken;
  }
  bool StoreEntry(int n, const QStringList& args, QString* error) override {
    QStringList words;
    // Only the program and the planner path are quoted, with native separators; a switch between
    // them is written bare.
    for (qsizetype i = 0; i < args.size(); ++i)
      words.append(i == 0 || i == args.size() - 1 ? QLatin1Char('"') + QDir::toNativeSeparators(args[i]) + QLatin1Char('"')
                                                  : args[i]);
    Key().setValue(ValueName(n), words.join(QLatin1Char(' ')));
    return Sync(error);
  }
  bool EraseEntry(int n, QString* error) override {
    Key().remove(ValueName(n));
    return Sync(error);
  }
  bool SamePath(const QString& a, const QString& b) const override {
    // Compared after cleaning and unifying separators, ignoring case, so "D:\A\p.kvf" and
    // "d:/a/p.kvf" are the same planner.
    return QDir::cleanPath(QDir::fromNativeSeparators(a)).compare(QDir::cleanPath(QDir::fromNativeSeparators(b)),
                                                                  Qt::CaseInsensitive) == 0;
  }
  static bool Sync(QString* error) {
    // The value is flushed before status() is checked, so a failed write shows up here.
    Key().sync();
    if (Key().status() == QSettings::NoError) return true;
    if (error) *error = QStringLiteral("The start-up entry could not be written to the registry");
    return false;
  }
};
using OwnEntries = RunKeyEntries;
#else
using OwnEntries = XdgEntries;
#endif

Service& Own() {
  static OwnEntries own;
  return own;
}

// String-value escapes of a desktop entry.
QString EscapeValue(const QString& text) {
  // Spaces are left as they are; the reading side also accepts "\s".
  QString out;
  out.reserve(text.size() + 8);
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\t': out += QLatin1String("\\t"); break;
      case '\r': out += QLatin1String("\\r"); break;
      default: out += c;
    }
  }
  return out;
}

QString UnescapeValue(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash that ends the text is kept literally.
    if (c != QLatin1Char('\\') || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar n = text[++i];
    switch (n.unicode()) {
      case 's': out += QLatin1Char(' '); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'r': out += QLatin1Char('\r'); break;
      case '\\': out += QLatin1Char('\\'); break;
      default:  // not a string escape: left for the quoting rule
        // Both characters are kept, so that for example \" reaches SplitDesktopExec as a quoting
        // escape.
        out += c;
        out += n;
    }
  }
  return out;
}

// The characters that take a backslash inside a double-quoted Exec argument.
bool IsQuoteEscaped(QChar c) {
  return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

}  // namespace

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) { g_installed = service; }

Mode Read(const QString& plannerPath) { return Current().Read(plannerPath); }

bool Write(const QString& plannerPath, Mode mode, QString* error) { return Current().Write(plannerPath, mode, error); }

QString SwitchFor(Mode mode) {
  switch (mode) {
    case Mode::None: return QString();
    case Mode::Normal: return QStringLiteral("/n");
    case Mode::Minimised: return QStringLiteral("/m");
    case Mode::Tray: return QStringLiteral("/s");
  }
  // Reached only for a value outside the enum's named cases.
  return QString();
}

Mode ModeForSwitch(const QString& switchArg) {
  // Case is ignored, so "/S" gives Tray; "/n" and any unknown switch give Normal.
  const QString s = switchArg.toLower();
  if (s == QLatin1String("/s")) return Mode::Tray;
  if (s == QLatin1String("/m")) return Mode::Minimised;
  return Mode::Normal;
}

// ---- numbered entries ----

bool NumberedEntries::SamePath(const QString& a, const QString& b) const { return a == b; }

QString NumberedEntries::Program() const { return QCoreApplication::applicationFilePath(); }

Mode NumberedEntries::Read(const QString& plannerPath) const {
  if (plannerPath.isEmpty()) return Mode::None;
  QStringList args;
  for (int n = 1; n <= kMaxEntries; ++n) {
    // Slots that are free, failed, or hold fewer than two words are skipped; a two-word entry
    // (program, path) reads as Normal.
    if (LoadEntry(n, args) != SlotState::Taken || args.size() < 2) continue;
    if (!SamePath(args.last(), plannerPath)) continue;
    return args.size() >= 3 ? ModeForSwitch(args[1]) : Mode::Normal;
  }
  return Mode::None;
}

bool NumberedEntries::Write(const QString& plannerPath, Mode mode, QString* error) {
  if (plannerPath.isEmpty()) {
    if (mode == Mode::None) return true;
    if (error) *error = QStringLiteral("A planner without a file cannot start at login");
    return false;
  }
  int found = 0, free = 0;
  QStringList args;
  // The scan stops at this planner's entry and remembers the lowest free number. Failed slots are
  // neither free nor matched, so they are never overwritten. Example: slot 1 is another planner's,
  // 2 is free and 3 is this one's, so found = 3 and free = 2.
  for (int n = 1; n <= kMaxEntries && found == 0; ++n) {
    const SlotState state = LoadEntry(n, args);
    if (state == SlotState::Free) {
      if (free == 0) free = n;
    } else if (state == SlotState::Taken && args.size() >= 2 && SamePath(args.last(), plannerPath)) {
      found = n;
    }
  }
  // Removing when there is no entry succeeds without touching any slot.
  if (mode == Mode::None) return found == 0 || EraseEntry(found, error);
  const int slot = found != 0 ? found : free;
  if (slot == 0) {
    if (error) *error = QStringLiteral("All %1 start-up entries are taken by other planners").arg(kMaxEntries);
    return false;
  }
  // The order program, switch, path is what Read expects: the path last and the switch second.
  return StoreEntry(slot, {Program(), SwitchFor(mode), plannerPath}, error);
}

// ---- XDG autostart files ----

QString XdgAutostartFolder() {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in the same way as an unset one.
  const QString base = !config.isEmpty() && QDir::isAbsolutePath(config) ? config : QDir::homePath() + QLatin1String("/.config");
  return QDir::cleanPath(base + QLatin1String("/autostart"));
}

XdgEntries::XdgEntries(QString folder, QString program) : folder_(std::move(folder)), program_(std::move(program)) {}

// An empty folder_ means the environment is read again on every call.
QString XdgEntries::Folder() const { return folder_.isEmpty() ? XdgAutostartFolder() : folder_; }

QString XdgEntries::FileName(int n) { return QStringLiteral("Corvalen-%1.desktop").arg(n, 2, 10, QLatin1Char('0')); }

QString XdgEntries::Program() const { return program_.isEmpty() ? NumberedEntries::Program() : program_; }

NumberedEntries::SlotState XdgEntries::LoadEntry(int n, QStringList& args) const {
  args.clear();
  QFile f(Folder() + QLatin1Char('/') + FileName(n));
  if (!f.exists()) return SlotState::Free;
  if (!f.open(QIODevice::ReadOnly)) return SlotState::Failed;
  // The text is split at LF; a trailing CR is dropped per line below.
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  bool inEntry = false;
  QString exec;
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString t = line.trimmed();
    // Section headers switch between sections; only keys under [Desktop Entry] count, and the
    // first Exec found wins.
    if (t.startsWith(QLatin1Char('['))) {
      inEntry = t == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The key is trimmed, so "Exec = x" also matches.
    if (eq < 0 || line.left(eq).trimmed() != QLatin1String("Exec")) continue;
    exec = line.mid(eq + 1).trimmed();
    break;
  }
  // A file without an Exec line counts as free and may be overwritten.
  if (exec.isEmpty()) return SlotState::Free;
  // A line we cannot split is somebody's entry all the same: never reuse it.
  if (!SplitDesktopExec(exec, args)) args.clear();
  // With args cleared, Read and Write skip the entry as a match, yet it stays Taken.
  return SlotState::Taken;
}

bool XdgEntries::StoreEntry(int n, const QStringList& args, QString* error) {
  const QString folder = Folder();
  if (!QDir().mkpath(folder)) {
    if (error) *error = QStringLiteral("The folder %1 could not be created").arg(folder);
    return false;
  }
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Corvalen(%1)\n"
                           "Exec=%2\n"
                           "Terminal=false\n")
                           .arg(n, 2, 10, QLatin1Char('0'))
                           .arg(DesktopExecValue(args));
  // The entry's text is saved as UTF-8.
  return SafeSave::Replace(folder + QLatin1Char('/') + FileName(n), text.toUtf8(), error);
}

bool XdgEntries::EraseEntry(int n, QString* error) {
  QFile f(Folder() + QLatin1Char('/') + FileName(n));
  // An entry that is already missing counts as erased.
  if (!f.exists() || f.remove()) return true;
  if (error) *error = f.errorString();
  return false;
}

// ---- Exec values ----

QString DesktopExecValue(const QStringList& args) {
  // Example: the argument a"b% becomes "a\"b%%", and EscapeValue then doubles the backslash:
  // "a\\"b%%".
  QStringList quoted;
  for (const QString& a : args) {
    QString q = QStringLiteral("\"");
    for (QChar c : a) {
      if (IsQuoteEscaped(c)) q += QLatin1Char('\\');
      if (c == QLatin1Char('%')) q += QLatin1Char('%');
      q += c;
    }
    q += QLatin1Char('"');
    quoted.append(q);
  }
  return EscapeValue(quoted.join(QLatin1Char(' ')));
}

bool SplitDesktopExec(const QString& value, QStringList& args) {
  args.clear();
  // String escapes are undone first, so the quoting escapes are seen as they were written before
  // EscapeValue.
  const QString text = UnescapeValue(value);
  QString word;
  bool inWord = false, quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        quoted = false;
      } else if (c == QLatin1Char('\\')) {
        // Inside quotes, a backslash must come before one of the four quote-escaped characters;
        // anything else makes the value malformed.
        if (i + 1 == text.size() || !IsQuoteEscaped(text[i + 1])) return false;
        word += text[++i];
      } else if (c == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
        word += c;
        ++i;
      } else {
        word += c;
      }
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (inWord) args.append(word);
      word.clear();
      inWord = false;
    } else if (c == QLatin1Char('"')) {
      quoted = true;
      inWord = true;
    } else if (c == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
      word += c;
      ++i;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  // An unclosed quote rejects the whole value; the words collected so far stay in args.
  if (quoted) return false;
  if (inWord) args.append(word);
  return true;
}

}  // namespace AutoStart

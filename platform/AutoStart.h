#pragma once
// Start-at-login entries: a planner that opens by itself when the user logs in.
//
// Each entry starts the planner program with a switch and the planner's path,
// exactly as given (letter case kept). Entries are numbered 01 to 99:
//  - Linux and other Unix desktops: XDG autostart files "Corvalen-NN.desktop"
//    in $XDG_CONFIG_HOME/autostart (~/.config/autostart when it is not set);
//  - Windows: values "Corvalen(NN)" of the user's Run key.
// An entry belongs to a planner when its last argument is that planner's path
// exactly (without regard to letter case on Windows only), never when the
// path merely occurs somewhere in the entry.
#include <QString>
#include <QStringList>

namespace AutoStart {

// How the program starts from the entry: the switch before the planner path.
enum class Mode {
  None,       // no entry
  Normal,     // "/n"
  Minimised,  // "/m"
  Tray,       // "/s"
};

class Service {
 public:
  virtual ~Service() = default;
  // The mode of the entry of this planner path; None when it has none.
  virtual Mode Read(const QString& plannerPath) const = 0;
  // Writes the entry of this planner path, or removes it for Mode::None
  // (removing an entry that does not exist succeeds). Returns false, with a
  // reason in *error, when the entry could not be written or removed, or when
  // all 99 numbers are taken by other planners; nothing has changed then.
  virtual bool Write(const QString& plannerPath, Mode mode, QString* error = nullptr) = 0;
};

// The service in use: the system's own unless a test installed another.
Service& Current();
// Installs a service (the caller keeps ownership); nullptr restores the
// system's own.
void Install(Service* service);

// Shorthands for Current().Read / Current().Write.
Mode Read(const QString& plannerPath);
bool Write(const QString& plannerPath, Mode mode, QString* error = nullptr);

// The switch written for a mode ("/n", "/m", "/s"; empty for None), and the
// mode of a switch found in an entry ("/s" Tray, "/m" Minimised, anything else
// Normal; letter case ignored).
QString SwitchFor(Mode mode);
Mode ModeForSwitch(const QString& switchArg);

// The common rule over numbered entries; a platform's store supplies the slots.
class NumberedEntries : public Service {
 public:
  static constexpr int kMaxEntries = 99;

  Mode Read(const QString& plannerPath) const override;
  bool Write(const QString& plannerPath, Mode mode, QString* error = nullptr) override;

 protected:
  enum class SlotState { Free, Taken, Failed };
  // Reads entry n (1..99) as its argument list. Free when the entry is
  // missing or empty; Failed when it could not be read.
  virtual SlotState LoadEntry(int n, QStringList& args) const = 0;
  virtual bool StoreEntry(int n, const QStringList& args, QString* error) = 0;
  virtual bool EraseEntry(int n, QString* error) = 0;
  // Whether two planner paths name the same file on this platform.
  virtual bool SamePath(const QString& a, const QString& b) const;
  // The planner program to start.
  virtual QString Program() const;
};

// XDG autostart files. The folder is taken at each call from the environment
// when none is given, the program from the running executable.
class XdgEntries : public NumberedEntries {
 public:
  explicit XdgEntries(QString folder = QString(), QString program = QString());
  QString Folder() const;
  static QString FileName(int n);  // "Corvalen-NN.desktop"

 protected:
  SlotState LoadEntry(int n, QStringList& args) const override;
  bool StoreEntry(int n, const QStringList& args, QString* error) override;
  bool EraseEntry(int n, QString* error) override;
  QString Program() const override;

 private:
  QString folder_;
  QString program_;
};

// $XDG_CONFIG_HOME/autostart, or $HOME/.config/autostart when that variable is
// not set, empty or not an absolute path.
QString XdgAutostartFolder();

// The Exec value of a desktop entry for these arguments: every argument in
// double quotes, with the escapes of the Desktop Entry rules (backslash before
// '"', '`', '$' and '\', "%%" for "%", then the escapes of string values).
QString DesktopExecValue(const QStringList& args);
// Splits an Exec value back into its arguments; false when it is malformed
// (an unterminated quote, a bad escape).
bool SplitDesktopExec(const QString& value, QStringList& args);

}  // namespace AutoStart

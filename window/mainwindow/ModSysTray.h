#pragma once
// TSysTray: the program's icon in the notification area. The main window
// gives it its window, a callback message, an icon and a tooltip, and
// activates it; mouse events on the icon come back to the window as the
// callback message. Setters send only changes, and only while active.
//
// The notification area itself is reached through a small backend: the
// program's own is QSystemTrayIcon, tests install a recorder.
#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Mouse events on the icon, as the callback message carries them.
inline constexpr int conWmUser = 0x0400;                    // WM_USER
inline constexpr int conSysTrayCallback = conWmUser + 1;    // WM_USER + 1
inline constexpr int conWmRButtonDown = 0x0204;             // WM_RBUTTONDOWN
inline constexpr int conWmLButtonDblClk = 0x0203;           // WM_LBUTTONDBLCLK
inline constexpr int conWmRButtonDblClk = 0x0206;           // WM_RBUTTONDBLCLK
inline constexpr int conSysTrayHintMax = 63;

// What the notification area is told of the icon, kept filled between calls.
struct TSysTrayRecord {
  QWidget* Window = nullptr;
  qint64 Id = 0;  // the icon's key when it was added; later changes keep it
  int CallbackMessage = 0;
  QIcon Icon;
  QString Tip;
};

class TSysTrayBackend {
 public:
  virtual ~TSysTrayBackend() = default;
  // A notification area exists on this desktop.
  virtual bool Available() const = 0;
  virtual void Add(const TSysTrayRecord& record) = 0;
  virtual void Modify(const TSysTrayRecord& record) = 0;
  virtual void Delete(const TSysTrayRecord& record) = 0;
  // Mouse events on the icon: (window, callback message, mouse event).
  std::function<void(QWidget*, int, int)> OnMessage;
};

// The backend in use: QSystemTrayIcon unless a test installed another
// (not owned; nullptr restores the program's own).
TSysTrayBackend& SysTrayBackend();
void SetSysTrayBackend(TSysTrayBackend* backend);

class TSysTray {
 public:
  TSysTray();
  ~TSysTray();
  TSysTray(const TSysTray&) = delete;
  TSysTray& operator=(const TSysTray&) = delete;

  bool Active() const { return active_; }
  QWidget* WindowHandle() const { return window_; }
  int CallbackMessage() const { return callbackMessage_; }
  const QIcon* Icon() const { return icon_; }
  QString Hint() const { return hint_; }

  void SetActive(bool value);
  void SetWindowHandle(QWidget* value);
  void SetCallbackMessage(int value);
  // The icon is not owned: the caller keeps it alive while it is set.
  void SetIcon(const QIcon* value);
  // Cut to 63 characters.
  void SetHint(const QString& value);

  void AddIcon();
  void ModifyIcon();
  void DeleteIcon();

 private:
  void FillRecord();

  bool active_ = false;
  QWidget* window_ = nullptr;
  int callbackMessage_ = 0;
  const QIcon* icon_ = nullptr;
  QString hint_;
  TSysTrayRecord record_;
};

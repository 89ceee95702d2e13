/*
 * Keeps one tray icon in step with a TSysTray's state through a replaceable backend. Each setter
 * stores a changed value and, while the tray is active, resends the whole record through Modify.
 * SetActive adds or deletes the icon. SysTrayBackend returns the backend given to
 * SetSysTrayBackend, or else a built-in one holding one QSystemTrayIcon, which reports a double
 * click or a context request to OnMessage with the record's window and callback message.
 */
#include "ModSysTray.h"

#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// The program's own backend: one QSystemTrayIcon per added icon.
class TQtSysTrayBackend : public TSysTrayBackend {
 public:
  bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
  void Add(const TSysTrayRecord& record) override {
    // Each Add replaces any earlier icon, so this backend holds at most one.
    icon_ = std::make_unique<QSystemTrayIcon>();
    Apply(record);
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       int event = 0;
                       // Only a double click and a context request are passed on; any other reason
                       // leaves event at 0, and nothing is called.
                       if (reason == QSystemTrayIcon::DoubleClick) event = conWmLButtonDblClk;
                       if (reason == QSystemTrayIcon::Context) event = conWmRButtonDown;
                       if (event != 0 && OnMessage) OnMessage(window_, callback_, event);
                     });
    icon_->show();
  }
  void Modify(const TSysTrayRecord& record) override {
    // Modify before any Add, or after Delete, does nothing.
    if (icon_) Apply(record);
  }
  void Delete(const TSysTrayRecord&) override { icon_.reset(); }

 private:
  void Apply(const TSysTrayRecord& record) {
    window_ = record.Window;
    callback_ = record.CallbackMessage;
    icon_->setIcon(record.Icon);
    icon_->setToolTip(record.Tip);
  }

  std::unique_ptr<QSystemTrayIcon> icon_;
  QPointer<QWidget> window_;
  int callback_ = 0;
};

TSysTrayBackend* g_backend = nullptr;

}  // namespace

TSysTrayBackend& SysTrayBackend() {
  static TQtSysTrayBackend own;
  // With no backend set (null), the built-in one answers; a backend set later takes every
  // following call, Delete included.
  return g_backend ? *g_backend : own;
}

void SetSysTrayBackend(TSysTrayBackend* backend) { g_backend = backend; }

TSysTray::TSysTray() = default;

TSysTray::~TSysTray() {
  // An active icon is removed with its owner.
  if (active_) DeleteIcon();
}

void TSysTray::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (value)
    AddIcon();
  else
    DeleteIcon();
}

void TSysTray::SetWindowHandle(QWidget* value) {
  if (value == window_) return;
  window_ = value;
  ModifyIcon();
}

void TSysTray::SetCallbackMessage(int value) {
  if (value == callbackMessage_) return;
  callbackMessage_ = value;
  ModifyIcon();
}

void TSysTray::SetIcon(const QIcon* value) {
  if (value == icon_) return;
  icon_ = value;
  ModifyIcon();
}

void TSysTray::SetHint(const QString& value) {
  // Compared once cut, so a long hint set twice is sent once.
  const QString hint = value.left(conSysTrayHintMax);
  if (hint == hint_) return;
  hint_ = hint;
  ModifyIcon();
}

void TSysTray::FillRecord() {
  record_.Window = window_;
  record_.CallbackMessage = callbackMessage_;
  record_.Icon = icon_ ? *icon_ : QIcon();
  record_.Tip = hint_;
}

void TSysTray::AddIcon() {
  FillRecord();
  record_.Id = icon_ ? icon_->cacheKey() : 0;
  SysTrayBackend().Add(record_);
}

void TSysTray::ModifyIcon() {
  // While inactive, changes are only stored; the next AddIcon sends them all, since FillRecord
  // reads every field.
  if (!active_) return;
  FillRecord();
  SysTrayBackend().Modify(record_);
}

void TSysTray::DeleteIcon() { SysTrayBackend().Delete(record_); }

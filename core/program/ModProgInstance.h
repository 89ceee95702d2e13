#pragma once
// The single-instance channel of the planner program: the first copy of a
// user listens on a local socket whose name belongs to that user; a later
// copy finds it there and may ask it to come forward. Other users cannot
// reach it (the socket lies in the user's own runtime folder, closed to
// everyone else, or is itself open to its owner only; and both ends check
// that the other runs as the same user).
// A socket left behind by a copy that crashed is removed.
#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>

class TInstanceChannel {
 public:
  explicit TInstanceChannel(const QString& name);
  ~TInstanceChannel();
  TInstanceChannel(const TInstanceChannel&) = delete;
  TInstanceChannel& operator=(const TInstanceChannel&) = delete;

  // The per-user channel name of the planner program.
  static QString DefaultName();

  // Another copy was listening when this one was created.
  bool AnotherInstance() const { return m_another; }
  // This copy answers later copies.
  bool Listening() const { return m_server && m_server->isListening(); }
  // The full name of the listening socket (empty when not listening).
  QString ServerPath() const { return m_server ? m_server->fullServerName() : QString(); }

  // Asks the copy that listens on the channel to come forward.
  bool AskToComeForward();

  std::function<void()> OnActivate;

 private:
  void Accept();

  QString m_name;
  bool m_another = false;
  std::unique_ptr<QLocalServer> m_server;
};

#pragma once
// Side files that readers must refuse: FIFOs (a reader that opened one would
// wait for a writer for ever; the reader is run aside with a time limit, so
// that such a fault fails the test instead of hanging the run) and files
// larger than any real one.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <chrono>
#include <future>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A file that starts with start and runs on (sparse, nothing more written)
// to size bytes.
inline bool MakeLargeFile(const QString& path, const QByteArray& start, qint64 size) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(start) == start.size() && f.resize(size);
}

inline bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

// Runs call on a thread of its own and gives back its result. A call still
// running after 30 seconds waits on the FIFO: it fails the test, and the FIFO
// is then opened from both ends so that the call can go on and end.
template <typename Call>
auto RunBesideFifo(const QString& fifo, Call&& call) {
  auto done = std::async(std::launch::async, std::forward<Call>(call));
  if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "waited on the FIFO " << fifo.toStdString();
    const QByteArray name = QFile::encodeName(fifo);
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);  // lets a writer's open go on
    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);  // lets a reader's open go on
    done.wait_for(std::chrono::seconds(1));
    if (writer >= 0) ::close(writer);  // the reader sees the end
    done.wait();
    if (reader >= 0) ::close(reader);
  }
  return done.get();
}

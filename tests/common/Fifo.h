#pragma once
// Side files that readers must refuse: FIFOs (a reader that opened one would
// wait for a writer for ever; the reader is run aside with a time limit, so
// that such a fault fails the test instead of hanging the run) and files
// larger than any real one.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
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

// Swaps a path, on a thread of its own and as fast as it can, between a FIFO
// and a regular file holding content, until it is destroyed: each swap is one
// rename, so the path is never missing. Both files also keep names of their
// own beside it, so that an open left waiting on the FIFO can be let go.
class TFifoSwapper {
 public:
  TFifoSwapper(const QString& path, const QByteArray& content)
      : path_(QFile::encodeName(path)), fifo_(path_ + ".fifo"), regular_(path_ + ".regular"),
        step_(path_ + ".step") {
    QFile f(QFile::decodeName(regular_));
    ready_ = ::mkfifo(fifo_.constData(), 0644) == 0 && f.open(QIODevice::WriteOnly) &&
             f.write(content) == content.size();
    f.close();
    if (!ready_) return;
    thread_ = std::thread([this] { Swap(); });
    // The path is there from the first swap on.
    while (swaps_ == 0 && !failed_) std::this_thread::yield();
    ready_ = !failed_;
  }
  ~TFifoSwapper() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (const QByteArray& name : {path_, fifo_, regular_, step_}) ::unlink(name.constData());
  }
  bool Ready() const { return ready_; }
  bool Failed() const { return failed_; }
  // Waits until the path has been swapped again after the swap counted as
  // since (or the swapper stopped for good).
  void WaitForSwapAfter(int since) const {
    while (swaps_ <= since && !failed_ && !stop_) std::this_thread::yield();
  }
  int Swaps() const { return swaps_; }
  // Lets an open that waits on the FIFO go on and see its end.
  void Release() const {
    const int reader = ::open(fifo_.constData(), O_RDONLY | O_NONBLOCK);  // lets a writer's open go on
    const int writer = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK);  // lets a reader's open go on
    if (writer >= 0) ::close(writer);  // the reader sees the end
    if (reader >= 0) ::close(reader);
  }

 private:
  void Swap() {
    for (bool fifo = true; !stop_; fifo = !fifo) {
      const QByteArray& from = fifo ? fifo_ : regular_;
      ::unlink(step_.constData());  // left when the path already was that file
      if (::link(from.constData(), step_.constData()) != 0 || ::rename(step_.constData(), path_.constData()) != 0) {
        failed_ = true;
        return;
      }
      ++swaps_;
    }
  }

  QByteArray path_, fifo_, regular_, step_;
  bool ready_ = false;
  std::atomic<bool> stop_{false}, failed_{false};
  std::atomic<int> swaps_{0};
  std::thread thread_;
};

// Runs call rounds times on a thread of its own while the swapper swaps its
// path. Each round starts only once the path has been swapped since the last
// one started, so that no round meets the path as the last one did, however
// busy the machine keeps the swapper's thread. A run still going after 60
// seconds (the rounds take a fraction of a second) waits on the FIFO: it fails
// the test, and the FIFO is let go until the run ends, which it then does
// after the round it is in.
template <typename Call>
void RaceBesideFifo(const TFifoSwapper& swapper, int rounds, Call&& call) {
  std::atomic<bool> stop{false};
  auto done = std::async(std::launch::async, [&] {
    for (int round = 0; round < rounds && !stop; ++round) {
      const int swapped = swapper.Swaps();
      call(round);
      swapper.WaitForSwapAfter(swapped);
    }
  });
  if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) {
    done.get();
    EXPECT_FALSE(swapper.Failed()) << "the swapper stopped swapping";
    return;
  }
  ADD_FAILURE() << "a round waited on the FIFO";
  stop = true;
  while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) swapper.Release();
  done.get();
}

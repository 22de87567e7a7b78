#include "helper_threads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {
namespace {

// The fills and conversions the pool runs keep buffers of a few tens of kilobytes on the stack.
constexpr uint kStackBytes = 512 * 1024;
// Enough to share the painting of a window; fewer threads, less address space taken.
constexpr int kMostThreads = 4;
// How long the first handler waits for the threads to run, should one not start.
constexpr int kStartWaitMs = 5000;

}  // namespace

void SetUpMalloc() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  // glibc's own starting bound, kept from now on.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void SetUpHelperThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setStackSize(kStackBytes);
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMostThreads));
}

namespace {

// Set once every thread StartHelperThreads asked for has come.
bool& AllHelpersCame() {
  static bool came = false;
  return came;
}

}  // namespace

bool HelperThreadsReady() { return AllHelpersCame(); }

void StartHelperThreads() {
  static bool started = false;
  if (started) return;
  started = true;
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = pool->maxThreadCount();
  // One task a thread, each holding its thread until all have come, so that the pool makes
  // them all now and never has to make one while painting.
  auto running = std::make_shared<QSemaphore>();
  auto release = std::make_shared<QSemaphore>();
  for (int i = 0; i < threads; ++i) {
    pool->start([running, release] {
      running->release();
      release->acquire();
    });
  }
  AllHelpersCame() = running->tryAcquire(threads, kStartWaitMs);
  release->release(threads);
}

}  // namespace ui

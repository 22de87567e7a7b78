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
#if defined(__GLIBC__)
// glibc's own starting values: blocks from 128 KB on are mapped of their own, and the heap
// gives back a free top of more than 128 KB.
constexpr int kMmapThreshold = 128 * 1024;
constexpr int kTrimThreshold = 128 * 1024;
#endif

}  // namespace

void SetUpMalloc() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  // Fixed, so that glibc does not raise them as blocks of up to 32 MB come and go (the table,
  // the walk, the grid's sections): raised, such blocks would later come from the heap and
  // stay there when freed, held from the system and from every mapping (fonts, stacks).
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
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

#pragma once

namespace ui {

// Qt's raster engine hands large fills and image conversions to the global thread pool and
// waits on a semaphore for every part; a pool thread that cannot be created when memory is
// short never runs its part, and the painting waits for good. So the pool's threads are all
// started here, once, while memory is plentiful, with small stacks, and never expire: painting
// then only hands work to threads that exist. Call it before the first window is shown.
void StartHelperThreads();

}  // namespace ui

#pragma once

namespace ui {

// Qt's raster engine hands large fills and image conversions to the global thread pool and
// waits on a semaphore for every part; a pool thread that cannot be created when memory is
// short never runs its part, and the painting waits for good. So the pool's threads are all
// started here, once, while memory is plentiful, with small stacks, and never expire: painting
// then only hands work to threads that exist. Call it before the first window is shown.
void StartHelperThreads();

// glibc gives each new thread an arena of its own, 64 MB of address space reserved at once.
// One arena shared by all keeps that space for the program, and lets an address-space limit
// count every allocation; only threads made after the call share it, so call it first thing
// in main(), before Qt makes any thread. StartHelperThreads calls it too.
void KeepOneMallocArena();

}  // namespace ui

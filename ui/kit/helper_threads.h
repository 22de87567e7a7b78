#pragma once

namespace ui {

// Qt's raster engine hands large fills and image conversions to the global thread pool and
// waits on a semaphore for every part; a pool thread that cannot be created when memory is
// short never runs its part, and the painting waits for good. So the pool's threads, with
// small stacks and never expiring, are all started once, before the first handler (the first
// step that may take memory) runs: painting then only hands work to threads that exist.

// How the pool makes its threads: small stacks, never expiring, at most four. Makes none:
// start-up does not wait for them, and a painting before the first handler makes those it
// needs while memory is plentiful. Once, at start-up.
void SetUpHelperThreads();

// Makes all of the pool's threads now, once, as SetUpHelperThreads says.
void StartHelperThreads();

// glibc gives each new thread an arena of its own, 64 MB of address space reserved at once.
// One arena shared by all keeps that space for the program, and lets an address-space limit
// count every allocation; only threads made after the call share it, so start-up calls it
// first, before Qt makes any thread. It also fixes where glibc maps a block of its own and
// when it gives back the heap's free top, which it would otherwise raise for good as large
// blocks are freed.
void KeepOneMallocArena();

}  // namespace ui

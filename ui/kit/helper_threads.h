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

// Whether StartHelperThreads made every thread of the pool: work handed to the pool from then
// on never makes a thread, and so never waits on one that could not be made.
bool HelperThreadsReady();

// How glibc's malloc serves the program, so that an address-space limit counts what it holds
// and what is freed is free again for any block:
// - glibc gives each new thread an arena of its own, 64 MB of address space reserved at once.
//   One arena shared by all keeps that space for the program, and lets an address-space limit
//   count every allocation; only threads made after the call share it, so start-up calls it
//   first, before Qt makes any thread.
// - A block of 128 KB or more always gets a mapping of its own, given back when it is freed.
//   glibc otherwise raises that bound as large blocks are freed, up to 32 MB, and the heap then
//   keeps as much freed at its top: under a limit, room that a later large block (the headroom's
//   probe among them) cannot use. The heap's free top is given back from 128 KB on, for the
//   same reason.
void SetUpMalloc();

}  // namespace ui

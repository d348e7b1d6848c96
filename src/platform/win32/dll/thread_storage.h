#pragma once
// The storage of this module's thread_local objects, kept in one slot of the
// system's thread-local storage instead of the thread runtime's keys (whose
// lock makes two semaphores that stay open when the module is freed).
namespace tav::win32 {

// Frees the calling thread's thread_local storage; for a thread that ends.
void ReleaseThreadStorage();

// Frees every thread's thread_local storage and the slot; for the module
// being freed, after the calling thread's thread_local objects are
// destroyed.
void ReleaseAllThreadStorage();

}  // namespace tav::win32

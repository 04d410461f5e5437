// The thread heaps' life inside the library: called from DllMain only.
// Not part of the library's interface.
// Internal: only this library's own files include it.
#pragma once

namespace ThreadHeaps {

bool AttachProcess();   // slot and the loading thread's heap; false refuses the load
void AttachThread();    // a thread started while the library is loaded
void DetachThread();    // destroys the ending thread's heap
void DetachProcess();   // the unloading thread's heap and the slot

}  // namespace ThreadHeaps

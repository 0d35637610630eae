#pragma once

namespace HeapTuning {

// Keeps memory freed by the program for its next use instead of handing it back to the system at
// once. Recomputing a large examination sheet after each answer frees and takes again a few
// megabytes; with the C library's default thresholds every such round shrinks the heap and faults
// it back in, which on a busy machine costs several times the recomputation itself. Call once,
// before the first allocation that matters.
void keepFreedMemoryForReuse();

} // namespace HeapTuning

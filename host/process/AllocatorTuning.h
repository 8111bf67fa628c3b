#pragma once

namespace host {

// Qt's PDF writer allocates and frees some 20 MB of buffers for every page. With the C library's default
// thresholds each of them goes back to the system and is faulted in again, which doubles the time of a
// long PDF. A program (never a plug-in: it is a process-wide setting) calls this once at start to keep
// such blocks in the heap.
void keepLargeBlocksInHeap();

}  // namespace host

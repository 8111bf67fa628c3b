/*
 * Blocks under 32 MB come from the heap, and up to 64 MB of freed top memory stays there.
 */
#include "host/process/AllocatorTuning.h"

#include <malloc.h>

namespace host {

void keepLargeBlocksInHeap() {
    constexpr int mmapThreshold = 32 * 1024 * 1024;
    constexpr int trimThreshold = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
}

}  // namespace host

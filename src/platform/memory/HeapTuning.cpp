#include "platform/memory/HeapTuning.h"

#include <malloc.h>

namespace HeapTuning {

void keepFreedMemoryForReuse()
{
#ifdef M_TRIM_THRESHOLD
    constexpr int megabyte = 1024 * 1024;
    // Fixed values also stop the library from moving its mapping threshold on its own, so a
    // buffer of a few megabytes comes from the heap rather than from a mapping made and undone
    // on every round.
    mallopt(M_MMAP_THRESHOLD, 4 * megabyte);
    mallopt(M_TRIM_THRESHOLD, 32 * megabyte);
    mallopt(M_TOP_PAD, 4 * megabyte);
#endif
}

} // namespace HeapTuning

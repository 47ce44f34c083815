#include "bitmap_view.h"

namespace gdi {

// Clearing whole bitmaps is the largest single write there is: worth a
// version for each width of vector store, picked when the program loads.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target_clones("avx2", "default")))
#endif
void fillPixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    for (; count >= 64; count -= 64, at += 64) writeBlock<64>(at, pixel);
    writePixels(at, count, pixel);
}

}  // namespace gdi

#include "bitmap_view.h"

namespace gdi {

namespace {

// Clearing whole bitmaps is the largest single write there is.
void fillWide(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    for (; count >= 256; count -= 256, at += 256) {
        // Four blocks by hand: the compiler unrolls no loop this long.
        writeBlock<64>(at, pixel);
        writeBlock<64>(at + 64, pixel);
        writeBlock<64>(at + 128, pixel);
        writeBlock<64>(at + 192, pixel);
    }
    writePixels(at, count, pixel);
}

}  // namespace

void fillPixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) { fillWide(at, count, pixel); }

}  // namespace gdi

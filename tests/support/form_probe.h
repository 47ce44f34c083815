// Reading what the main window shows, for tests.
#pragma once

#include "Unit1.h"
#include "vcl/life/application.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace testing_support {

inline constexpr std::uint32_t kGreen = 0xFF55AA00u;  // COLORREF 0x00AA55 as a pixel
inline constexpr std::uint32_t kBackground = 0xFFFFFFFFu;

// A main window, built and created as start-up builds it, not shown; its
// errors go to the test run's application object.
inline std::unique_ptr<TForm1> createdForm() {
    auto form = std::make_unique<TForm1>(Application);
    form->AfterConstruction();
    return form;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    bool green(int x, int y) const { return at(x, y) == kGreen; }
    bool operator==(const Picture&) const = default;
};

inline Picture pictureOf(TImage* image) {
    Picture p;
    const TBitmap* bitmap = image->Picture()->Bitmap();
    if (!bitmap) return p;
    p.width = bitmap->Width();
    p.height = bitmap->Height();
    p.pixels.assign(bitmap->Bits(), bitmap->Bits() + std::size_t(p.width) * p.height);
    return p;
}

}  // namespace testing_support

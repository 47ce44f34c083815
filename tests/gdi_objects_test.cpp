// Pens, brushes and device contexts as handles: what is accepted, what is
// refused, and when objects are really freed.
#include "support/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

using testing_support::Surface;

namespace {

// The ink of the accepted pens and of most refused ones. It lives at namespace scope because the
// table of refused pens keeps its address until the parameterized tests run.
const LOGBRUSH kGreen{BS_SOLID, RGB(0, 170, 85), 0};

// The caller owns the pen and must delete it, or the live-pen counts these tests compare stay one
// too high.
HPEN geometricPen(DWORD width = 16) {
    return ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, width, &kGreen, 0, nullptr);
}

}  // namespace

TEST(ExtCreatePen, AcceptsEveryCapAndJoinOfSolidGeometricPens) {
    // Live objects are compared with a snapshot, not with zero, so the test holds whatever was
    // alive before it.
    const GdiObjectCounts before = GdiLiveObjects();
    for (DWORD cap : {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT}) {
        for (DWORD join : {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER}) {
            // The widths run from 0 to the largest signed 32-bit value; 3 caps, 3 joins and 4
            // widths make 36 pens, each deleted before the next is made.
            for (DWORD width : {0u, 1u, 16u, 0x7FFFFFFFu}) {
                HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | cap | join, width, &kGreen, 0, nullptr);
                ASSERT_NE(pen, nullptr) << cap << " " << join << " " << width;
                EXPECT_TRUE(DeleteObject(pen));
            }
        }
    }
    // A cosmetic pen is accepted at width 1 with no cap or join bits; the refused table holds the
    // same kind with width 2 and with a cap.
    HPEN cosmetic = ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &kGreen, 0, nullptr);
    EXPECT_NE(cosmetic, nullptr);
    EXPECT_TRUE(DeleteObject(cosmetic));
    EXPECT_EQ(GdiLiveObjects().pens, before.pens);
}

// One call that must fail. `why` also becomes the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RefusedPen {
    const char* why;
    DWORD style;
    DWORD width;
    const LOGBRUSH* brush;
    DWORD styleCount;
};
// GoogleTest finds this by argument lookup and prints the reason in place of the struct's raw
// bytes.
void PrintTo(const RefusedPen& c, std::ostream* os) { *os << c.why; }
class RefusedPenTest : public ::testing::TestWithParam<RefusedPen> {};

TEST_P(RefusedPenTest, GivesNull) {
    const RefusedPen& c = GetParam();
    // Two entries, matching the count of 2 in the rows that pass one, so those rows are not
    // refused merely for a missing or short array.
    const DWORD dashes[] = {4, 2};
    const int before = GdiLiveObjects().pens;
    EXPECT_EQ(ExtCreatePen(c.style, c.width, c.brush, c.styleCount, c.styleCount ? dashes : nullptr), nullptr);
    // A refusal must leave no half-made pen counted.
    EXPECT_EQ(GdiLiveObjects().pens, before);
}

const LOGBRUSH kHatched{2 /* BS_HATCHED */, RGB(0, 0, 0), 1};
const LOGBRUSH kHollow{BS_HOLLOW, RGB(0, 0, 0), 0};
// A high byte of 1 marks a palette index, here 3, instead of an RGB value.
const LOGBRUSH kPaletteColour{BS_SOLID, 0x01000003, 0};

// The negative width wraps to 0xFFFFFFF0 as a DWORD, above 0x7FFFFFFF, the largest width the
// accepting test uses.
INSTANTIATE_TEST_SUITE_P(
    Pens, RefusedPenTest,
    ::testing::Values(RefusedPen{"dashed", PS_GEOMETRIC | 1, 16, &kGreen, 0},
                      RefusedPen{"userStyle", PS_GEOMETRIC | 7, 16, &kGreen, 2},
                      RefusedPen{"styleCountWithoutUserStyle", PS_GEOMETRIC, 16, &kGreen, 2},
                      RefusedPen{"unknownBits", PS_GEOMETRIC | 0x00100000, 16, &kGreen, 0},
                      RefusedPen{"unknownCap", PS_GEOMETRIC | 0x300, 16, &kGreen, 0},
                      RefusedPen{"unknownJoin", PS_GEOMETRIC | 0x3000, 16, &kGreen, 0},
                      RefusedPen{"unknownType", 0x00020000, 16, &kGreen, 0},
                      RefusedPen{"nullBrush", PS_GEOMETRIC, 16, nullptr, 0},
                      RefusedPen{"hatchedBrush", PS_GEOMETRIC, 16, &kHatched, 0},
                      RefusedPen{"hollowBrush", PS_GEOMETRIC, 16, &kHollow, 0},
                      RefusedPen{"paletteColour", PS_GEOMETRIC, 16, &kPaletteColour, 0},
                      RefusedPen{"negativeWidth", PS_GEOMETRIC, DWORD(-16), &kGreen, 0},
                      RefusedPen{"wideCosmetic", PS_COSMETIC, 2, &kGreen, 0},
                      RefusedPen{"cosmeticWithCap", PS_COSMETIC | PS_ENDCAP_FLAT, 1, &kGreen, 0}),
    [](const auto& info) { return std::string(info.param.why); });

TEST(Handles, StaleForgedAndWrongKindHandlesFailCleanly) {
    Surface s(10, 10);
    HPEN pen = geometricPen();
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "a second delete of the same pen";
    EXPECT_EQ(SelectObject(s.dc(), pen), nullptr) << "selecting a deleted pen";

    // A new pen may reuse the slot; the old handle must still be dead.
    HPEN next = geometricPen();
    // If both pens had the same handle value, the stale one would reach the new pen.
    EXPECT_NE(next, pen);
    EXPECT_EQ(SelectObject(s.dc(), pen), nullptr);
    EXPECT_TRUE(DeleteObject(next));

    EXPECT_EQ(SelectObject(s.dc(), s.dc()), nullptr) << "a DC is not a pen or brush";
    EXPECT_FALSE(DeleteObject(s.dc())) << "DCs go with DeleteDC";
    // The reverse mix-up: a live pen handle where a DC is expected. The cast is needed to get it
    // past the typed parameter.
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)), GetStockObject(WHITE_BRUSH)), nullptr);
    // Null, small, arbitrary and all-ones values. The last has the same low half as the second, 1,
    // but a filled high half, so a lookup that dropped the upper bits would confuse them.
    for (std::uintptr_t forged : {std::uintptr_t(0), std::uintptr_t(1), std::uintptr_t(0x12345678),
                                  ~std::uintptr_t(0), std::uintptr_t(0xFFFFFFFF00000001u)}) {
        void* h = reinterpret_cast<void*>(forged);
        EXPECT_FALSE(DeleteObject(h));
        EXPECT_EQ(SelectObject(s.dc(), h), nullptr);
        EXPECT_FALSE(DeleteDC(static_cast<HDC>(h)));
        EXPECT_FALSE(SetMiterLimit(static_cast<HDC>(h), 2.0f, nullptr));
        const POINT line[] = {{0, 0}, {5, 5}};
        EXPECT_FALSE(Polyline(static_cast<HDC>(h), line, 2));
    }
    EXPECT_EQ(GetStockObject(12345), nullptr);
}

// A pen deleted while selected is freed when its DC lets go of it: by the
// next selection, or when the DC goes away. Its handle dies at once.
TEST(Handles, DeletingASelectedPenDefersTheRelease) {
    // Taken before any pen is made here; every later count is this plus the pens still held by a
    // DC.
    const int baseline = GdiLiveObjects().pens;
    Surface s(20, 20), other(20, 20);
    HPEN first = geometricPen(4);
    HGDIOBJ stock = SelectObject(s.dc(), first);
    EXPECT_EQ(stock, GetStockObject(BLACK_PEN));
    ASSERT_TRUE(DeleteObject(first));
    EXPECT_EQ(GdiLiveObjects().pens, baseline + 1) << "still selected, so still alive";
    EXPECT_EQ(SelectObject(other.dc(), first), nullptr) << "but its handle is already dead";
    EXPECT_FALSE(DeleteObject(first));

    const POINT line[] = {{2, 10}, {18, 10}};
    ASSERT_TRUE(Polyline(s.dc(), line, 2));
    // A 4-wide line centred on y = 10 covers rows 8 to 11, so row 9 shows the deleted pen at work;
    // a 1-pixel line would miss it.
    EXPECT_TRUE(s.painted(10, 9)) << "the DC still draws with it, 4 wide";

    HPEN second = geometricPen(4);
    // The returned value is only compared: it names a pen that is already gone.
    EXPECT_EQ(SelectObject(s.dc(), second), first) << "the replaced handle comes back";
    EXPECT_EQ(GdiLiveObjects().pens, baseline + 1) << "the first pen went when it was deselected";
    ASSERT_TRUE(DeleteObject(second));
    {
        // The inner scope ends this surface before the next count, so its DC lets go of the pen.
        Surface third(5, 5);
        HPEN pen = geometricPen();
        SelectObject(third.dc(), pen);
        DeleteObject(pen);
        // Two pens are deleted but held: `second` by `s`, and `pen` by `third`.
        EXPECT_EQ(GdiLiveObjects().pens, baseline + 2);
    }
    EXPECT_EQ(GdiLiveObjects().pens, baseline + 1) << "DeleteDC freed the pen it held";
    // Putting the stock pen back releases `second`, the last one held.
    SelectObject(s.dc(), stock);
    EXPECT_EQ(GdiLiveObjects().pens, baseline);
}

TEST(Handles, BrushesFollowTheSameRules) {
    const int baseline = GdiLiveObjects().brushes;
    Surface s(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(SelectObject(s.dc(), red), GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(DeleteObject(red));
    EXPECT_EQ(GdiLiveObjects().brushes, baseline + 1);
    // Selecting another brush frees the deleted red one.
    SelectObject(s.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GdiLiveObjects().brushes, baseline);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects ignore deletion";
    EXPECT_NE(SelectObject(s.dc(), GetStockObject(WHITE_BRUSH)), nullptr) << "and stay usable";
    EXPECT_EQ(CreateSolidBrush(0x01000000), nullptr);
}

TEST(DeviceContext, RefusesBadBitmapsAndMiterLimits) {
    std::uint32_t pixel = 0;
    EXPECT_EQ(CreateBitmapDC(nullptr, 10, 10), nullptr);
    // With zero width there are no pixels to point at, so null is accepted here though refused for
    // 10 x 10.
    HDC empty = CreateBitmapDC(nullptr, 0, 10);
    ASSERT_NE(empty, nullptr) << "an empty bitmap is allowed";
    const POINT line[] = {{0, 0}, {5, 5}};
    EXPECT_TRUE(Polyline(empty, line, 2));
    EXPECT_TRUE(DeleteDC(empty));
    EXPECT_EQ(CreateBitmapDC(&pixel, 1, -1), nullptr);
    EXPECT_EQ(CreateBitmapDC(&pixel, GDI_MAX_BITMAP_SIDE + 1, 1), nullptr);

    Surface s(4, 4);
    // Starts at a value that is not the default, so reading 10 proves the call wrote it.
    FLOAT old = 0;
    EXPECT_TRUE(SetMiterLimit(s.dc(), 4.0f, &old));
    EXPECT_EQ(old, 10.0f) << "the default limit";
    // 0.99 lies just under the smallest limit accepted below, 1. NaN compares false with
    // everything, so a plain "less than 1" check would let it in.
    for (FLOAT bad : {0.99f, 0.0f, -3.0f, __builtin_nanf(""), __builtin_inff()})
        EXPECT_FALSE(SetMiterLimit(s.dc(), bad, nullptr)) << bad;
    EXPECT_TRUE(SetMiterLimit(s.dc(), 1.0f, &old));
    // Still 4: the five refused calls changed nothing.
    EXPECT_EQ(old, 4.0f);
}

// The calls report failure by value and never throw: destructors call them.
static_assert(noexcept(DeleteObject(nullptr)) && noexcept(SelectObject(nullptr, nullptr)) &&
              noexcept(DeleteDC(nullptr)) && noexcept(Polygon(nullptr, nullptr, 0)) &&
              noexcept(Polyline(nullptr, nullptr, 0)) && noexcept(ExtCreatePen(0, 0, nullptr, 0, nullptr)));

// Device contexts on different threads share the one handle table: each
// thread's pictures come out as they do alone, and the table keeps count.
TEST(HandleTable, ThreadsDrawingOnTheirOwnBitmapsGetTheSamePictures) {
    // The round number alone picks the shape, so every thread draws the same sequence. Round 4,
    // for example, is closed, with round caps and joins, 5 wide.
    auto draw = [](Surface& surface, int round) {
        const DWORD styles[] = {PS_ENDCAP_FLAT | PS_JOIN_MITER, PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                PS_ENDCAP_SQUARE | PS_JOIN_BEVEL};
        surface.stroke({{5, 5}, {40, 12}, {12, 40}}, round % 2 == 0, styles[round % 3], DWORD(1 + round % 9));
    };
    Surface alone(48, 48);
    for (int round = 0; round < 300; ++round) draw(alone, round);
    // `alone` is alive in both snapshots and cancels out.
    const GdiObjectCounts before = GdiLiveObjects();
    std::vector<std::unique_ptr<Surface>> surfaces;
    for (int t = 0; t < 4; ++t) surfaces.push_back(std::make_unique<Surface>(48, 48));
    std::vector<std::thread> threads;
    // Each thread gets its own surface pointer by value, since the loop variable moves on; `draw`
    // can be shared by reference because the threads are joined before it goes.
    for (auto& surface : surfaces)
        threads.emplace_back([&draw, s = surface.get()] {
            for (int round = 0; round < 300; ++round) draw(*s, round);
        });
    // Joining comes before the pixels are read, or the comparison would race with the drawing.
    for (std::thread& t : threads) t.join();
    for (const auto& surface : surfaces) EXPECT_EQ(surface->pixels(), alone.pixels());
    // Destroys the four surfaces so that their DCs are gone before the final count.
    surfaces.clear();
    const GdiObjectCounts after = GdiLiveObjects();
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.dcs, before.dcs) << "every DC made here is gone";
}

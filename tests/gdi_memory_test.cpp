// Drawing when memory runs out: a figure is drawn whole, or the call fails
// and the bitmap is as it was. Never half a figure.
//
// This binary counts every allocation of the thread that draws, and makes
// the n-th fail, for n = 0, 1, 2, ... until the drawing needs no more. Each
// try runs on a thread of its own, so that it starts without the working
// space an earlier drawing left behind.
#include "support/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Allocations the drawing thread may still make; below zero, no limit.
thread_local long allowance = -1;

void* allocate(std::size_t size) {
    if (allowance == 0) throw std::bad_alloc();
    if (allowance > 0) --allowance;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using testing_support::Surface;

struct Outcome {
    BOOL drawn;
    std::vector<std::uint32_t> pixels;
};

// Filled polygons stroked with a mitered pen: one of many crossing sides
// and a thin pen, more pieces than a stroke paints at once, swept; and a
// triangle of a thick pen, painted piece by piece.
struct Figure {
    std::vector<POINT> points;
    DWORD width;
};
std::vector<Figure> figures() {
    std::mt19937 random(7);
    std::vector<POINT> many;
    for (int i = 0; i < 900; ++i) many.push_back({LONG(random() % 120) - 10, LONG(random() % 90) - 10});
    return {{many, 5}, {{{50, 5}, {90, 65}, {10, 65}}, 16}};
}

// Draws the figure on a fresh white bitmap, on a thread of its own, with
// `allowed` allocations for the drawing call (below zero: any number).
Outcome drawWith(const Figure& figure, long allowed) {
    Outcome outcome;
    std::thread([&] {
        Surface s(100, 70);
        HBRUSH brush = CreateSolidBrush(RGB(200, 30, 30));
        LOGBRUSH ink{BS_SOLID, RGB(0, 0, 0), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT, figure.width, &ink, 0, nullptr);
        SelectObject(s.dc(), brush);
        SelectObject(s.dc(), pen);
        allowance = allowed;
        outcome.drawn = Polygon(s.dc(), figure.points.data(), int(figure.points.size()));
        allowance = -1;
        outcome.pixels = s.pixels();
        SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
        SelectObject(s.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        DeleteObject(brush);
    }).join();
    return outcome;
}

TEST(OutOfMemory, AFigureIsDrawnWholeOrNotAtAll) {
    for (const Figure& figure : figures()) {
        SCOPED_TRACE(std::to_string(figure.points.size()) + " points");
        const Outcome whole = drawWith(figure, -1);
        ASSERT_TRUE(whole.drawn);
        const std::vector<std::uint32_t> blank(whole.pixels.size(), testing_support::kWhite);
        ASSERT_NE(whole.pixels, blank);
        long failures = 0;
        for (long allowed = 0;; ++allowed) {
            ASSERT_LT(allowed, 1000) << "the drawing never stopped allocating";
            const Outcome o = drawWith(figure, allowed);
            if (o.drawn) {
                EXPECT_EQ(o.pixels, whole.pixels) << "drawn with " << allowed << " allocations";
                break;
            }
            ++failures;
            ASSERT_EQ(o.pixels, blank) << "allocation " << allowed << " failed with part of the figure drawn";
        }
        EXPECT_GT(failures, 0) << "no allocation was made to fail";
    }
}

// What was made is given back even when memory has run out: deleting
// device contexts and pens needs none, so nothing made stays behind.
TEST(OutOfMemory, DeletingNeedsNoMemory) {
    constexpr int kEach = 200;
    std::vector<BOOL> deleted;
    deleted.reserve(2 * kEach);
    GdiObjectCounts before{}, after{};
    std::thread([&] {
        before = GdiLiveObjects();
        std::vector<std::uint32_t> bits(4, testing_support::kWhite);
        LOGBRUSH ink{BS_SOLID, RGB(0, 0, 0), 0};
        std::vector<HDC> dcs;
        std::vector<HPEN> pens;
        for (int i = 0; i < kEach; ++i) {
            dcs.push_back(CreateBitmapDC(bits.data(), 2, 2));
            pens.push_back(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, &ink, 0, nullptr));
            SelectObject(dcs.back(), pens.back());
        }
        allowance = 0;
        for (HPEN pen : pens) deleted.push_back(DeleteObject(pen));  // still selected: freed with its DC
        for (HDC dc : dcs) deleted.push_back(DeleteDC(dc));
        allowance = -1;
        after = GdiLiveObjects();
    }).join();
    EXPECT_EQ(std::count(deleted.begin(), deleted.end(), TRUE), 2 * kEach);
    EXPECT_EQ(after.dcs, before.dcs);
    EXPECT_EQ(after.pens, before.pens);
}

}  // namespace

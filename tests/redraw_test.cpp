// The redraw: what the two pictures show for each pair of choices.
#include "support/form_probe.h"
#include "support/surface.h"

#include "vcl/graphics/picture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <type_traits>
#include <utility>

using testing_support::createdForm;
using testing_support::Picture;
using testing_support::pictureOf;

namespace {

struct Pictures {
    Picture left;
    Picture right;
};

Pictures drawn(TForm1& form, int cap, int join) {
    form.RadioGroup1->SetItemIndex(cap);
    form.RadioGroup2->SetItemIndex(join);
    form.Button1Click(nullptr);
    return {pictureOf(form.Image1), pictureOf(form.Image2)};
}

// How far the green reaches past `end`, along the outward direction (dx, dy).
double reachPast(const Picture& p, TPoint end, double dx, double dy) {
    const double length = std::hypot(dx, dy);
    double reach = -1e9;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.green(x, y)) reach = std::max(reach, ((x - end.X) * dx + (y - end.Y) * dy) / length);
    return reach;
}

int leftmostGreen(const Picture& p, int y) {
    for (int x = 0; x < p.width; ++x)
        if (p.green(x, y)) return x;
    return -1;
}

class Redraw : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form = createdForm();
};

}  // namespace

// Every pair of indices, -1 (no selection) included: 150 x 150 pictures; the
// left one does not depend on the end cap; -1 draws as round; the same
// choices always give the same pixels.
TEST_F(Redraw, EveryPairOfChoices) {
    std::map<std::pair<int, int>, Pictures> all;
    for (int cap : {-1, 0, 1, 2})
        for (int join : {-1, 0, 1, 2}) all[std::make_pair(cap, join)] = drawn(*form, cap, join);
    auto at = [&](int cap, int join) -> const Pictures& { return all[std::make_pair(cap, join)]; };
    for (const auto& [choice, pictures] : all) {
        const auto [cap, join] = choice;
        SCOPED_TRACE("cap " + std::to_string(cap) + ", join " + std::to_string(join));
        EXPECT_EQ(pictures.left.width, 150);
        EXPECT_EQ(pictures.left.height, 150);
        EXPECT_EQ(pictures.right.width, 150);
        EXPECT_EQ(pictures.right.height, 150);
        EXPECT_EQ(form->Image1->Width(), 150);
        EXPECT_EQ(form->Image2->Height(), 150);
        EXPECT_EQ(pictures.left, at(0, join).left) << "the closed figure shows no ends";
        const int capAs = cap == -1 ? 1 : cap, joinAs = join == -1 ? 2 : join;
        EXPECT_EQ(pictures.left, at(capAs, joinAs).left) << "-1 draws as round";
        EXPECT_EQ(pictures.right, at(capAs, joinAs).right) << "-1 draws as round";
    }
    for (int join : {0, 1, 2}) {
        EXPECT_NE(at(0, join).right, at(1, join).right) << "the open figure shows its ends";
        EXPECT_NE(at(1, join).right, at(2, join).right);
        EXPECT_NE(at(0, join).right, at(2, join).right);
    }
    for (int join : {0, 1, 2}) EXPECT_NE(at(1, join).left, at(1, (join + 1) % 3).left) << "joins differ";

    // Drawn afresh, in another order, on another window: the same pixels.
    auto other = createdForm();
    EXPECT_EQ(drawn(*other, 2, 1).left, at(2, 1).left);
    EXPECT_EQ(drawn(*other, 2, 1).right, at(2, 1).right);
    EXPECT_EQ(drawn(*other, 0, 0).right, at(0, 0).right);
}

// Miter corners are pointed: at all three corners on the left, and only at
// the lower right on the right, where the other two corners are free ends.
TEST_F(Redraw, MiterPointsWhereTheFigureHasCorners) {
    struct Corner {
        const char* name;
        int x;
        int y;  // a pixel that only a miter's point reaches
    };
    const Corner apex{"apex", 80, 13}, lowerRight{"lower right", 141, 137}, lowerLeft{"lower left", 19, 137};
    for (int join : {0, 1, 2}) {
        for (int cap : {0, 1, 2}) {
            const Pictures p = drawn(*form, cap, join);
            const bool miter = join == 1;
            for (const Corner& c : {apex, lowerRight, lowerLeft})
                EXPECT_EQ(p.left.green(c.x, c.y), miter) << "left, " << c.name << ", cap " << cap << ", join " << join;
            EXPECT_EQ(p.right.green(lowerRight.x, lowerRight.y), miter) << "right, lower right, join " << join;
            EXPECT_FALSE(p.right.green(apex.x, apex.y)) << "the apex is a free end on the right";
            EXPECT_FALSE(p.right.green(lowerLeft.x, lowerLeft.y)) << "so is the lower left";
        }
    }
}

// Square ends reach half the pen width (8) past the apex and past (30, 130);
// round ends too, on their centre line; flat ends stop at the points.
TEST_F(Redraw, EndCapsOfTheOpenFigure) {
    struct CapCase {
        int index;
        double apexReach;  // past (80, 30), away from (130, 130)
        int leftEnd;       // leftmost green in row 127, 3 above the end's centre line
        int leftEndHigh;   // leftmost green in row 123, 7 above it
    };
    for (const CapCase& c : {CapCase{0, 0.0, 30, 30}, CapCase{1, 8.0, 23, 27}, CapCase{2, 8.0, 22, 22}}) {
        SCOPED_TRACE("cap " + std::to_string(c.index));
        const Picture right = drawn(*form, c.index, 2).right;
        EXPECT_NEAR(reachPast(right, {80, 30}, -50, -100), c.apexReach, 1.0);
        EXPECT_LE(reachPast(right, {80, 30}, -50, -100), c.apexReach);
        EXPECT_EQ(leftmostGreen(right, 127), c.leftEnd);
        EXPECT_EQ(leftmostGreen(right, 123), c.leftEndHigh);
    }
    // The stroke's 16 rows along the bottom side: 122 to 137.
    const Picture right = drawn(*form, 0, 2).right;
    EXPECT_TRUE(right.green(80, 122) && right.green(80, 137));
    EXPECT_FALSE(right.green(80, 121) || right.green(80, 138));
}

// The white trace runs along the middle of the green stroke; on the right
// its third side crosses the white background, where it cannot be seen.
TEST_F(Redraw, WhiteTraceRunsInsideTheStroke) {
    const Pictures p = drawn(*form, 1, 2);
    using testing_support::kBackground;
    for (const Picture* picture : {&p.left, &p.right}) {
        EXPECT_EQ(picture->at(80, 130), kBackground) << "the trace on the bottom side";
        EXPECT_TRUE(picture->green(80, 126) && picture->green(80, 134));
        EXPECT_EQ(picture->at(105, 80), kBackground) << "the trace on the right side";
        EXPECT_TRUE(picture->green(101, 80) && picture->green(109, 80));
    }
    EXPECT_EQ(p.left.at(55, 80), kBackground);
    EXPECT_TRUE(p.left.green(51, 80) && p.left.green(59, 80)) << "the left side is stroked on the left";
    EXPECT_FALSE(p.right.green(51, 80) || p.right.green(59, 80)) << "and open on the right";
    EXPECT_EQ(p.left.at(80, 100), kBackground) << "the inside is filled white";
}

// Each redraw starts from fresh pictures of 150 x 150, whatever came before.
TEST_F(Redraw, RedrawsStartAfreshAtTheirOwnSize) {
    const Pictures fresh = drawn(*form, 0, 0);
    drawn(*form, 2, 1);
    form->Image1->SetWidth(40);
    form->Image1->SetHeight(300);
    form->Image2->SetWidth(90);
    form->Image2->SetHeight(20);
    form->Image2->Picture()->SetBitmap(std::make_unique<TBitmap>(7, 9));
    const Pictures again = drawn(*form, 0, 0);
    EXPECT_EQ(again.left, fresh.left);
    EXPECT_EQ(again.right, fresh.right);
    for (TImage* image : {form->Image1, form->Image2}) {
        EXPECT_EQ(image->Width(), 150) << image->Name();
        EXPECT_EQ(image->Height(), 150) << image->Name();
    }
}

// A picture stays where it was made, as its bitmap calls back to it by its
// address: it can be neither copied nor moved.
static_assert(!std::is_copy_constructible_v<TPicture> && !std::is_move_constructible_v<TPicture>);
static_assert(!std::is_copy_assignable_v<TPicture> && !std::is_move_assignable_v<TPicture>);

// What a picture shows on screen is its current bitmap, even when someone
// else has taken over the picture's change notification.
TEST_F(Redraw, APictureShowsItsCurrentBitmapWhateverListensToIt) {
    form->Image1->Picture()->SetOnChange([] {});
    drawn(*form, 2, 1);
    drawn(*form, 0, 0);  // replaces the bitmap the view was last told about
    const QImage shown = form->Image1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Picture want = pictureOf(form->Image1);
    ASSERT_EQ(shown.width(), want.width);
    ASSERT_EQ(shown.height(), want.height);
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            ASSERT_EQ(shown.pixel(x, y), want.at(x, y)) << "at " << x << ", " << y;
}

// One pen per picture outlives its stroke, held by the picture's canvas;
// nothing piles up, however many redraws.
TEST_F(Redraw, PensAndBrushesDoNotLeak) {
    form->Button1Click(nullptr);
    const GdiObjectCounts baseline = GdiLiveObjects();
    for (int i = 0; i < 500; ++i) drawn(*form, i % 4 - 1, (i / 4) % 4 - 1);
    const GdiObjectCounts after = GdiLiveObjects();
    EXPECT_EQ(after.pens, baseline.pens);
    EXPECT_EQ(after.brushes, baseline.brushes);
    EXPECT_EQ(after.dcs, baseline.dcs);
    form.reset();
    const GdiObjectCounts gone = GdiLiveObjects();
    EXPECT_EQ(gone.pens, baseline.pens - 2) << "the two held pens go with their pictures";
    EXPECT_EQ(gone.dcs, baseline.dcs - 2);
}

// An error while a stroke's pen is selected still hands the pen to
// DeleteObject, and then reaches the caller.
TEST_F(Redraw, AnErrorDuringAStrokeStillDeletesItsPen) {
    form->Button1Click(nullptr);
    const int baseline = GdiLiveObjects().pens;
    int changes = 0;
    // A redraw changes the left picture by emptying it, by making its new
    // bitmap, and then by the first stroke: that is where this one fails.
    form->Image1->Picture()->SetOnChange([&] {
        if (++changes == 3) throw Exception("the screen went away");
    });
    HPEN pen = nullptr;
    try {
        form->Button1Click(nullptr);
        FAIL() << "the error did not reach the caller";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "the screen went away");
        pen = form->Image1->Canvas()->Pen()->Handle();
    }
    ASSERT_NE(pen, GetStockObject(BLACK_PEN)) << "the stroke's pen was selected";
    testing_support::Surface other(4, 4);
    EXPECT_EQ(SelectObject(other.dc(), pen), nullptr) << "and DeleteObject was called on it";
    form->Image1->Picture()->SetOnChange(nullptr);
    form->Image1->Picture()->Assign(nullptr);
    EXPECT_LE(GdiLiveObjects().pens, baseline) << "it is freed with its canvas";
}

// A picture that cannot exist is an error with a message, not a crash.
TEST(Bitmap, RefusesSizesItCannotHave) {
    for (auto [w, h] : {std::pair{-1, 10}, std::pair{10, -5}, std::pair{GDI_MAX_BITMAP_SIDE + 1, 1}}) {
        try {
            TBitmap bitmap(w, h);
            ADD_FAILURE() << w << " x " << h << " was accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(w) + " x " + std::to_string(h)), std::string::npos)
                << e.what();
        }
    }
    TBitmap empty(0, 7);
    EXPECT_EQ(empty.Width(), 0);
    const TPoint line[] = {{0, 0}, {5, 5}};
    empty.Canvas()->Polyline(line);  // draws nothing, and is no error
}

// A pen that could not be made leaves the canvas's default pen, black and
// 1 pixel wide, for that stroke, not the pen it had before; the program
// shows no message.
TEST(Canvas, AFailedPenFallsBackToTheDefaultPen) {
    TBitmap bitmap(20, 10);
    const LOGBRUSH red{BS_SOLID, 0x0000FF, 0};
    HPEN previous = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, &red, 0, nullptr);
    ASSERT_NE(previous, nullptr);
    bitmap.Canvas()->Pen()->SetHandle(previous);
    DeleteObject(previous);  // released when the canvas lets go of it
    const LOGBRUSH green{BS_SOLID, 0x00AA55, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, DWORD(-1), &green, 0, nullptr);  // width -1: refused
    ASSERT_EQ(pen, nullptr);
    bitmap.Canvas()->Pen()->SetHandle(pen);
    const TPoint line[] = {{2, 5}, {12, 5}};
    bitmap.Canvas()->Polyline(line);
    int black = 0, other = 0;
    for (int i = 0; i < 20 * 10; ++i) {
        black += bitmap.Bits()[i] == 0xFF000000u;
        other += bitmap.Bits()[i] != 0xFF000000u && bitmap.Bits()[i] != 0xFFFFFFFFu;
    }
    EXPECT_EQ(black, 10) << "a 1-pixel line from x 2 to 11";
    EXPECT_EQ(other, 0);
    EXPECT_EQ(bitmap.Canvas()->Pen()->Handle(), GetStockObject(BLACK_PEN));
}

// A brush colour that cannot be had is refused as a whole: the old brush
// stays selected with its colour, and nothing leaks.
TEST(Canvas, ARefusedBrushColourKeepsTheBrushAsItWas) {
    TBitmap bitmap(12, 12);
    TBrush& brush = *bitmap.Canvas()->Brush();
    brush.SetColor(0xFF0000);  // blue
    const GdiObjectCounts before = GdiLiveObjects();
    EXPECT_THROW(brush.SetColor(TColor(0x800000F0)), Exception) << "no such system colour";
    EXPECT_EQ(brush.Color(), 0xFF0000);
    bitmap.Canvas()->Pen()->SetHandle(nullptr);
    const TPoint square[] = {{2, 2}, {9, 2}, {9, 9}, {2, 9}};
    bitmap.Canvas()->Polygon(square);
    EXPECT_EQ(bitmap.Bits()[5 * 12 + 5], 0xFF0000FFu) << "the inside is still filled blue";
    EXPECT_EQ(GdiLiveObjects().brushes, before.brushes);
}

// The main window on the desktops users have: under each style Qt offers
// here, every item shows whole and apart from the rest; at every scale,
// each pixel of a picture shows as a square block of device pixels. The
// run's scale is the environment's (QT_SCALE_FACTOR): CTest runs these at
// several.
#include "support/form_probe.h"

#include "vcl/views/image_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using testing_support::createdForm;

namespace {

QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

struct Described {
    const char* name;
    QRect place;
};
// As the form description places the controls.
const Described kDescribed[] = {{"Image1", {8, 84, 150, 150}},
                                {"Image2", {180, 84, 150, 150}},
                                {"RadioGroup1", {8, 8, 160, 68}},
                                {"RadioGroup2", {180, 8, 156, 68}}};
const QSize kDescribedClient(344, 241);

// The whole program under one style, made before the window and given back
// after it.
class StyleLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        saved_ = QApplication::style()->name();
        QStyle* style = QStyleFactory::create(GetParam());
        ASSERT_NE(style, nullptr) << GetParam() << " is not installed (./test.sh installs it): "
                                  << QStyleFactory::keys().join(", ").toStdString();
        QApplication::setStyle(style);
        form = createdForm();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    }
    void TearDown() override {
        form.reset();
        QApplication::setStyle(QStyleFactory::create(saved_));
    }
    std::vector<QWidget*> items() const {
        std::vector<QWidget*> all;
        for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2})
            for (QWidget* b : group->FocusChain()) all.push_back(b);
        return all;
    }
    std::unique_ptr<TForm1> form;

private:
    QString saved_;
};

}  // namespace

TEST_P(StyleLayout, EveryItemShowsWholeApartAndInside) {
    const QRect client(QPoint(0, 0), form->Window()->size());
    std::vector<QRect> taken;
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2}) {
        SCOPED_TRACE(group->Name());
        const QRect groupPlace = group->Widget()->geometry();
        EXPECT_TRUE(client.contains(groupPlace)) << "the group lies inside the window";
        for (QWidget* widget : group->FocusChain()) {
            auto* item = static_cast<QRadioButton*>(widget);
            SCOPED_TRACE(item->text().toStdString());
            const int indicator = item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, item);
            EXPECT_GE(item->width(), item->sizeHint().width()) << "as wide as the style asks for the whole text";
            EXPECT_GE(item->height(), indicator) << "as tall as the style's indicator";
            EXPECT_GE(item->height(), QFontMetrics(item->font()).height()) << "as tall as the font's line";
            EXPECT_TRUE(group->Widget()->contentsRect().contains(item->geometry()))
                << "inside the group's contents, as the style gives them";
            EXPECT_TRUE(client.contains(inWindow(item))) << "inside the window";
            taken.push_back(inWindow(item));
        }
    }
    for (TImage* image : {form->Image1, form->Image2}) {
        EXPECT_TRUE(client.contains(image->Widget()->geometry())) << image->Name();
        taken.push_back(image->Widget()->geometry());
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t j = i + 1; j < taken.size(); ++j)
            EXPECT_FALSE(taken[i].intersects(taken[j])) << "items and pictures overlap: " << i << " and " << j;
}

// Where the items fit, the window is as described; where a style needs more,
// a control grows just to the least size it shows whole at, and what lies
// beyond it moves on by as much, keeping the description's margins.
TEST_P(StyleLayout, TheWindowGrowsOnlyWhereTheStyleNeedsMore) {
    bool grown = false;
    int right = 0, bottom = 0;
    for (const Described& d : kDescribed) {
        SCOPED_TRACE(d.name);
        const TControl* control = nullptr;
        for (const auto& c : form->Controls())
            if (c->Name() == d.name) control = c.get();
        ASSERT_NE(control, nullptr);
        const QWidget* widget = control->Widget();
        EXPECT_EQ(widget->size(), d.place.size().expandedTo(widget->minimumSizeHint()));
        grown = grown || widget->geometry() != d.place;
        right = std::max(right, widget->geometry().right() + 1);
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    const QSize client = form->Window()->size();
    EXPECT_EQ(client.width() - right, 8) << "the description's margin on the right";
    EXPECT_EQ(client.height() - bottom, 7) << "and at the bottom";
    EXPECT_EQ(grown, client != kDescribedClient);
    EXPECT_EQ(form->Window()->minimumSize(), client) << "still a fixed size";
    EXPECT_EQ(form->Window()->maximumSize(), client);
    const std::string style = GetParam();
    if (style == "Fusion" || style == "Windows") {
        EXPECT_FALSE(grown) << "the items fit as described";
    }
}

namespace {

// Every style Qt offers here, each test named after it.
const auto kStyles = ::testing::Values("Fusion", "Windows", "Adwaita", "Adwaita-Dark");
std::string styleName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Styles, StyleLayout, kStyles, styleName);

namespace {

// Where the style draws an item's indicator, in the group's coordinates.
QRect indicatorIn(const QRadioButton* item, const QWidget* group) {
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    const QRect indicator = item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
    return indicator.translated(item->mapTo(group, QPoint(0, 0)));
}

// The rows of `image` in column x that are of colour `inside`, from row y
// on, going by `step` (up -1, down 1) and no further than row `limit`.
int runOf(const QImage& image, QRgb inside, int x, int y, int step, int limit) {
    int rows = 0;
    for (; y >= 0 && y < image.height() && (y - limit) * step <= 0 && image.pixel(x, y) == inside; y += step) ++rows;
    return rows;
}

class ItemSpacing : public StyleLayout {};

}  // namespace

// Down a group, as the window shows it: the gap between the frame (or the
// caption) and the first indicator, those between the indicators and the
// one below the last are even, to a pixel. An item is as tall as its text
// or its indicator, whichever is taller, centred: the gaps between
// indicators may be wider by as much.
TEST_P(ItemSpacing, TheItemsAreEvenlySpacedInsideTheFrame) {
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2}) {
        SCOPED_TRACE(group->Name());
        QWidget* widget = group->Widget();
        const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect contents = widget->contentsRect();
        const QRgb inside = shown.pixel(contents.right() - 1, contents.center().y());
        std::vector<QRect> indicators;
        for (QWidget* item : group->FocusChain())
            indicators.push_back(indicatorIn(static_cast<QRadioButton*>(item), widget));
        const int x = indicators.front().center().x();
        std::vector<int> gaps{runOf(shown, inside, x, indicators.front().top() - 1, -1, contents.top())};
        for (std::size_t i = 1; i < indicators.size(); ++i)
            gaps.push_back(indicators[i].top() - indicators[i - 1].bottom() - 1);
        gaps.push_back(runOf(shown, inside, x, indicators.back().bottom() + 1, 1, shown.height() - 1));
        std::string said;
        for (int gap : gaps) said += std::to_string(gap) + " ";
        const int indicator = indicators.front().height();
        const int line = std::max(indicator, QFontMetrics(widget->font()).height());
        EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()),
                  1 + line - indicator)
            << "gaps " << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ItemSpacing, kStyles, styleName);

namespace {

// Where everything on the window is: its client size, the controls' places
// and the items' places in it.
struct Layout {
    QSize client;
    std::vector<QRect> places;
    bool operator==(const Layout&) const = default;
};

Layout layoutOf(const TForm1& form) {
    Layout layout{form.Window()->size(), {}};
    for (const auto& c : form.Controls()) layout.places.push_back(c->Widget()->geometry());
    for (TRadioGroup* group : {form.RadioGroup1, form.RadioGroup2})
        for (QWidget* b : group->FocusChain()) layout.places.push_back(inWindow(b));
    return layout;
}

std::ostream& operator<<(std::ostream& out, const Layout& layout) {
    out << layout.client.width() << "x" << layout.client.height() << ":";
    for (const QRect& r : layout.places) out << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out;
}

// The window as made under `style`, shown.
std::unique_ptr<TForm1> shownUnder(const char* style) {
    QApplication::setStyle(QStyleFactory::create(style));
    auto form = createdForm();
    form->Show();
    return form;
}

struct StyleChange {
    const char* from;
    const char* to;
};

class NewStyle : public ::testing::TestWithParam<StyleChange> {
protected:
    void SetUp() override { saved_ = QApplication::style()->name(); }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(saved_)); }

private:
    QString saved_;
};

}  // namespace

// The desktop's style changed while the window is up: the window is laid
// out as if it had been made under the new style, growing or shrinking
// back to what that style needs.
TEST_P(NewStyle, LaysTheWindowOutAgain) {
    for (const char* style : {GetParam().from, GetParam().to})
        ASSERT_TRUE(QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) << style << " is not installed";
    const Layout made = layoutOf(*shownUnder(GetParam().to));
    auto form = shownUnder(GetParam().from);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    const Layout before = layoutOf(*form);
    ASSERT_NE(before, made) << "the two styles lay the window out alike";
    QApplication::setStyle(QStyleFactory::create(GetParam().to));
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutOf(*form), made);
    EXPECT_TRUE(form->Visible()) << "and the window stays up";
    EXPECT_EQ(form->Window()->minimumSize(), made.client) << "still a fixed size";
    EXPECT_EQ(form->Window()->maximumSize(), made.client);
}

INSTANTIATE_TEST_SUITE_P(Styles, NewStyle,
                         ::testing::Values(StyleChange{"Fusion", "Adwaita"}, StyleChange{"Adwaita", "Fusion"},
                                           StyleChange{"Windows", "Fusion"}, StyleChange{"Adwaita", "Windows"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.from) + "To" + info.param.to;
                             std::erase(name, '-');
                             return name;
                         });

// Each pixel of a picture is an n x n block of device pixels, n the whole
// part of the device pixel ratio; the blocks sit in the middle of the
// control, on white.
TEST(ScaledPicture, EachPixelIsAWholeSquareBlockInTheMiddleOnWhite) {
    auto form = createdForm();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    for (TImage* image : {form->Image1, form->Image2}) {
        SCOPED_TRACE(image->Name());
        auto* view = static_cast<ImageView*>(image->Widget());
        const qreal ratio = view->devicePixelRatioF();
        const int n = view->PixelBlock();
        EXPECT_EQ(n, std::max(1, int(std::floor(ratio + 1e-6)))) << "the whole part of " << ratio;
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const testing_support::Picture picture = testing_support::pictureOf(image);
        const int blockWidth = picture.width * n, blockHeight = picture.height * n;
        EXPECT_NEAR(shown.width(), image->Width() * ratio, 1) << "the control keeps the desktop's scale";
        // The device pixels that differ from a picture whose blocks start at
        // left, top, with white all round.
        auto wrongAt = [&](int left, int top) {
            int wrong = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const int px = x - left, py = y - top;
                    const bool inside = px >= 0 && py >= 0 && px < blockWidth && py < blockHeight;
                    wrong += shown.pixel(x, y) != (inside ? picture.at(px / n, py / n) : testing_support::kBackground);
                }
            }
            return wrong;
        };
        // The middle, to the device pixel either way where the margins are odd.
        const int left = (shown.width() - blockWidth) / 2, top = (shown.height() - blockHeight) / 2;
        int wrong = wrongAt(left, top);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) wrong = std::min(wrong, wrongAt(left + dx, top + dy));
        EXPECT_EQ(wrong, 0) << "device pixels that are not their picture pixel's";
    }
}

#include "vcl/views/radio_group_view.h"

#include "vcl/views/frame_inside.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

RadioGroupView::RadioGroupView() = default;
RadioGroupView::~RadioGroupView() = default;

void RadioGroupView::SetItems(const std::vector<std::string>& items) {
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button = std::make_unique<QRadioButton>(QString::fromStdString(items[i]), this);
        button->installEventFilter(this);
        connect(button.get(), &QRadioButton::clicked, this, [this, i] {
            if (onPick) onPick(int(i));
            ShowSelection(selected_);  // whatever the handler did, show the group's own state
        });
        button->show();
        buttons_.push_back(std::move(button));
    }
    ShowSelection(selected_ < int(items.size()) ? selected_ : -1);
}

void RadioGroupView::SetColumns(int columns) { columns_ = columns; }

void RadioGroupView::DescribeItems(const std::vector<std::string>& descriptions) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setAccessibleDescription(i < descriptions.size() ? QString::fromStdString(descriptions[i]) : QString());
}

void RadioGroupView::ShowSelection(int index) {
    selected_ = index;
    // As in native groups, Tab reaches the checked item, or the first.
    const int tabStop = index >= 0 ? index : 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        QRadioButton& button = *buttons_[i];
        // Exclusive buttons cannot all be unchecked, and "none" is a valid
        // state here; they stay exclusive otherwise, as screen readers
        // announce only exclusive buttons as radio buttons.
        button.setAutoExclusive(false);
        button.setChecked(int(i) == index);
        button.setAutoExclusive(true);
        button.setFocusPolicy(int(i) == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

std::vector<QWidget*> RadioGroupView::Buttons() const {
    std::vector<QWidget*> result;
    for (const auto& b : buttons_) result.push_back(b.get());
    return result;
}

void RadioGroupView::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}

// The group box paints itself as Qt's does: the style draws its complex
// control, frame and caption at the style's sub-control rectangles. A new
// style or font moves those, and the items go with them.
void RadioGroupView::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) Arrange();
}

QRect RadioGroupView::contentsArea() const {
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    return FrameInside(*this, box, style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxContents, this));
}

int RadioGroupView::rows() const { return (int(buttons_.size()) + columns_ - 1) / columns_; }

QSize RadioGroupView::leastItem() const {
    int width = 0;
    for (const auto& b : buttons_) width = std::max(width, b->sizeHint().width());
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    return {width, std::max(indicator, fontMetrics().height())};
}

QSize RadioGroupView::minimumSizeHint() const {
    const QSize caption = QGroupBox::minimumSizeHint();
    if (buttons_.empty()) return caption;
    const QSize frame = size() - contentsArea().size();
    const QSize item = leastItem();
    return caption.expandedTo(frame + QSize(item.width() * columns_, item.height() * rows()));
}

// Where the items go: the style's contents rectangle, its leading side
// lined up with the caption when the style puts that further in and the
// items still fit there.
QRect RadioGroupView::itemArea() const {
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    const QRect contents = contentsArea();
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this);
    const int indent = isRightToLeft() ? contents.right() - label.right() : label.left() - contents.left();
    const int spare = contents.width() - leastItem().width() * columns_;
    if (title().isEmpty() || indent <= 0 || indent > spare) return contents;
    return isRightToLeft() ? contents.adjusted(0, 0, -indent, 0) : contents.adjusted(indent, 0, 0, 0);
}

// Columns share the item area's width. Down a column, the items are as tall
// as the tallest needs, with even gaps above the first, between them and
// below the last; each reaches half the narrowest gap into the gaps around
// it, so that clicks there and its focus frame are its own, and the style,
// which centres an item's indicator and text in it, still draws them evenly.
void RadioGroupView::Arrange() {
    if (buttons_.empty()) return;
    const int count = int(buttons_.size()), rowCount = rows();
    const QRect inside = itemArea();
    const int height = leastItem().height();
    const int spare = std::max(0, inside.height() - height * rowCount);
    const int reach = spare / (rowCount + 1) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i % rowCount, column = i / rowCount;
        const int top = inside.top() + height * row + spare * (row + 1) / (rowCount + 1);
        const int left = inside.left() + inside.width() * column / columns_;
        const int right = inside.left() + inside.width() * (column + 1) / columns_;
        buttons_[std::size_t(i)]->setGeometry(left, top - reach, right - left, height + 2 * reach);
    }
}

int RadioGroupView::indexOf(QObject* button) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].get() == button) return int(i);
    return -1;
}

// Arrow keys move the selection through the items, wrapping at the ends,
// and the focus goes with it, as in native radio groups.
bool RadioGroupView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    const int from = indexOf(watched);
    if (step == 0 || from < 0) return QGroupBox::eventFilter(watched, event);
    const int count = int(buttons_.size());
    const int to = (from + step + count) % count;
    if (onPick) onPick(to);
    buttons_[std::size_t(to)]->setFocus(Qt::TabFocusReason);
    return true;
}

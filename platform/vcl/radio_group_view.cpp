#include "radio_group_view.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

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
    arrange();
}

void RadioGroupView::SetColumns(int columns) {
    columns_ = columns;
    arrange();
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
    arrange();
}

// The frame and the caption are drawn by the widget style, with its own
// colours, so that every theme, dark ones too, gives them its contrast. The
// caption sits in the frame's top line, as in native groups, wherever the
// style would put it: some styles draw the line lower down in the rectangle
// they are given, so the rectangle is raised by as much.
void RadioGroupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    QStyleOptionFrame frame = frameOption();
    const int line = metrics.height() / 2;
    if (frameOffset_ < 0) frameOffset_ = frameLineOffset(frame);
    frame.rect = rect().adjusted(0, line - frameOffset_, 0, 0);
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    if (!title().isEmpty()) {
        // The line gives way to the caption; the frame's inside does not.
        painter.setClipRegion(QRegion(rect()).subtracted(QRect(caption.left(), 0, caption.width(), line + 4)));
    }
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, nullptr);
    painter.setClipping(false);
    style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(), QPalette::WindowText);
}

// A new style or font may draw the frame elsewhere.
void RadioGroupView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) frameOffset_ = -1;
    QGroupBox::changeEvent(event);
}

// The frame as the style draws a group box's: from the group box's own options.
QStyleOptionFrame RadioGroupView::frameOption() const {
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(box);
    frame.features = box.features;
    frame.lineWidth = box.lineWidth;
    frame.midLineWidth = box.midLineWidth;
    return frame;
}

// How far below the top of its rectangle the style draws a group frame's
// top line: the first row it paints.
int RadioGroupView::frameLineOffset(QStyleOptionFrame frame) const {
    QImage probe(24, 24 + 4 * QFontMetrics(font()).height(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    frame.rect = probe.rect();
    QPainter painter(&probe);
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, nullptr);
    painter.end();
    for (int y = 0; y < probe.height(); ++y)
        if (qAlpha(probe.pixel(probe.width() / 2, y)) != 0) return y;
    return 0;
}

// Below the caption, inside the frame.
QRect RadioGroupView::inside() const {
    const int top = QFontMetrics(font()).height();
    return QRect(8, top, width() - 10, height() - top - 2);
}

// Rows share the inside of the frame equally, columns its width.
void RadioGroupView::arrange() {
    if (buttons_.empty()) return;
    const int count = int(buttons_.size());
    const int rows = (count + columns_ - 1) / columns_;
    const QRect inside = this->inside();
    for (int i = 0; i < count; ++i) {
        const int row = i % rows, column = i / rows;
        const int top = inside.top() + inside.height() * row / rows;
        const int bottom = inside.top() + inside.height() * (row + 1) / rows;
        const int left = inside.left() + inside.width() * column / columns_;
        const int right = inside.left() + inside.width() * (column + 1) / columns_;
        buttons_[std::size_t(i)]->setGeometry(left, top, right - left, bottom - top);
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

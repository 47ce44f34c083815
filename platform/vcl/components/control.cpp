/*
 * Wraps a widget it owns and reads place and size from it, keeping no copies that could differ.
 * The setters for one side go through SetBounds(), which checks the size, moves the widget and
 * reports a change of size to Resized(). SetProperty() maps a description's names to these setters
 * and leaves the rest to TComponent.
 */
#include "vcl/components/control.h"

#include <QWidget>

#include <climits>

namespace {
constexpr int kMaxExtent = 32767;  // what a window system can place
}

TControl::TControl(std::unique_ptr<QWidget> widget) : widget_(std::move(widget)) {}

// The widget goes first, so that its parent never deletes it a second time.
TControl::~TControl() = default;

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0 || height < 0 || width > kMaxExtent || height > kMaxExtent)
        throw Exception("A control cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels: each side must be 0 to " + std::to_string(kMaxExtent) + ".");
    // Compared before setGeometry(), since Width() and Height() read the widget and would
    // afterwards give the new size.
    const bool resized = width != Width() || height != Height();
    if (!resized && left == Left() && top == Top()) return;
    widget_->setGeometry(left, top, width, height);
    if (resized) Resized();
}

void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetParentWidget(QWidget* parent) {
    widget_->setParent(parent);
    // setParent() hides the widget, so it has to be shown again.
    widget_->show();
}

void TControl::SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) {
    // Checking the range here makes a bad value an EPropertyError; SetBounds() would throw a plain
    // Exception, and does not check the position.
    if (name == "Left") return SetLeft(value.asInt(-kMaxExtent, kMaxExtent));
    if (name == "Top") return SetTop(value.asInt(-kMaxExtent, kMaxExtent));
    if (name == "Width") return SetWidth(value.asInt(0, kMaxExtent));
    if (name == "Height") return SetHeight(value.asInt(0, kMaxExtent));
    if (name == "TabOrder") return SetTabOrder(value.asInt(0, INT_MAX));
    TComponent::SetProperty(name, value, handlers);
}

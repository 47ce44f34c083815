/*
 * Owns a window and its controls and sets them up from a form description. While the description
 * is read, SetProperty() takes the values one by one and the frame waits. Loaded() then applies
 * the frame, records the described size and places, makes room for the style and links the tab
 * order. Each later makeRoom(), such as after a style change, starts again from that record.
 * Errors from OnCreate go to the same handler the controls are given.
 */
#include "vcl/components/form.h"

#include "vcl/views/form_room.h"
#include "vcl/views/form_window.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {
// The cast finds a handler in an owner that is both a component and a TExceptionHandler. A null
// owner, or one that is no handler, gives the standard one.
TExceptionHandler& handlerOf(TComponent* owner) {
    auto* handler = dynamic_cast<TExceptionHandler*>(owner);
    return handler ? *handler : StandardErrorHandler();
}
}  // namespace

TForm::TForm(TComponent* Owner) : window_(std::make_unique<FormWindow>()), handler_(&handlerOf(Owner)) {
    // OnClosed is looked at when the window closes, so it may be set after construction.
    window_->onClosed = [this] {
        if (OnClosed) OnClosed();
    };
    window_->onStyleChanged = [this] { makeRoom(); };
    applyFrame();
}

TForm::~TForm() = default;

QWidget* TForm::Window() const { return window_.get(); }

std::string TForm::Caption() const { return window_->windowTitle().toStdString(); }
void TForm::SetCaption(const std::string& caption) { window_->setWindowTitle(QString::fromStdString(caption)); }

int TForm::ClientWidth() const { return window_->width(); }
int TForm::ClientHeight() const { return window_->height(); }

void TForm::SetClientSize(int width, int height) {
    // A fixed frame has its minimum and maximum at the current size and would hold resize() to it,
    // so the limits are lifted first; applyFrame() then fixes the new size.
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(width, height);
    if (!Loading()) applyFrame();
}

void TForm::InsertControl(std::unique_ptr<TControl> control) {
    control->SetParentWidget(window_.get());
    control->SetExceptionHandler(*handler_);
    // Keeps places[i] belonging to controls_[i], which makeRoom() relies on. Controls inserted
    // before Loaded() are recorded there.
    if (described_) described_->places.push_back(control->Widget()->geometry());
    controls_.push_back(std::move(control));
}

void TForm::Loaded() {
    // Loading has to end first: makeRoom() may call SetClientSize(), which leaves the frame alone
    // while loading.
    TComponent::Loaded();
    applyFrame();
    // Recorded before makeRoom() enlarges anything, so it holds the sizes as described.
    described_ = Described{{}, window_->size()};
    for (const auto& c : controls_) described_->places.push_back(c->Widget()->geometry());
    makeRoom();
    applyTabOrder();
}

void TForm::AfterConstruction() {
    // Through Dispatch(), so an error in OnCreate reaches the handler and not the caller.
    if (OnCreate) Dispatch(*handler_, [&] { OnCreate(this); });
}

bool TForm::Visible() const { return window_->isVisible(); }
void TForm::Close() { window_->close(); }

void TForm::Place() {
    // Only the first call positions the window; one that was moved, hidden and shown again is not
    // sent back.
    if (placed_) return;
    placed_ = true;
    if (position_ == TPosition::poScreenCenter) window_->Centre();
    else window_->move(left_, top_);
}

void TForm::Show() {
    Place();
    window_->show();
}

// A single border is a fixed size; the border icons pick the title buttons.
void TForm::applyFrame() {
    // CustomizeWindowHint turns off the default title buttons, so only those added below appear.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    auto has = [&](TBorderIcon icon) { return borderIcons_.count(icon) != 0; };
    if (has(TBorderIcon::biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (has(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    // Needs the icon and a sizeable border: a bsSingle form with biMaximize gets no such button.
    if (has(TBorderIcon::biMaximize) && borderStyle_ == TBorderStyle::bsSizeable) flags |= Qt::WindowMaximizeButtonHint;
    // Replaces the flags gathered so far, so the border icons do not count without a border.
    if (borderStyle_ == TBorderStyle::bsNone) flags = Qt::Window | Qt::FramelessWindowHint;
    window_->setWindowFlags(flags);
    if (borderStyle_ == TBorderStyle::bsSizeable) {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window_->setFixedSize(window_->size());
    }
}

// Tab visits the controls by TabOrder; within a control, its own order.
void TForm::applyTabOrder() {
    std::vector<TControl*> ordered;
    // A negative order, such as the initial -1, leaves a control out of the chain.
    for (const auto& c : controls_)
        if (c->TabOrder() >= 0) ordered.push_back(c.get());
    // Stable, so equal orders keep the order of insertion: A, B, C with 1, 0, 1 become B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    QWidget* previous = nullptr;
    for (TControl* c : ordered) {
        for (QWidget* w : c->FocusChain()) {
            // previous is carried from one control to the next, which links the last widget of one
            // to the first of the following. A control with an empty chain is passed over.
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

// Where the style needs more room than the description gives, the controls
// that need it grow, and the window with them (form_room.h).
void TForm::makeRoom() {
    // Nothing is recorded before Loaded(), so a style change until then has no effect here.
    if (!described_) return;
    // The size hints below depend on style and font, which polishing settles.
    window_->ensurePolished();
    std::vector<ControlRoom> wanted;
    // Starts from the described places and not the present ones, so growth made for one style does
    // not add to that of the next.
    for (std::size_t i = 0; i < controls_.size(); ++i)
        wanted.push_back({described_->places[i], controls_[i]->Widget()->minimumSizeHint()});
    const FormRoom room = MakeRoom(wanted, described_->client);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const QRect& place = room.places[i];
        controls_[i]->SetBounds(place.x(), place.y(), place.width(), place.height());
    }
    // Skipped when the size already fits, which also spares applying the frame again.
    if (room.client != window_->size()) SetClientSize(room.client.width(), room.client.height());
}

namespace {

// Names must match exactly; one outside the list throws EPropertyError.
template <class Enum>
Enum enumValue(const PropertyValue& value, std::initializer_list<std::pair<const char*, Enum>> names) {
    const std::string& name = value.asIdentifier();
    for (const auto& [n, e] : names)
        if (name == n) return e;
    throw EPropertyError("unknown value " + name);
}

void requireFalse(const PropertyValue& value, const char* what) {
    if (value.asBool()) throw EPropertyError(std::string(what) + " is not supported: it must be False");
}

}  // namespace

void TForm::setPaletteColor(QPalette::ColorRole role, TColor color) {
    // Changes a copy of the present palette, so the colours of other roles are kept.
    QPalette palette = window_->palette();
    const COLORREF rgb = ColorToRGB(color);
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    palette.setColor(role, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    window_->setPalette(palette);
}

void TForm::SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) {
    constexpr int kExtent = 32767;
    // "Font.Color" reaches the font as "Color". A name the font does not take falls through to the
    // end and is refused there.
    if (name.rfind("Font.", 0) == 0 && font_.SetProperty(name.substr(5), value)) {
        window_->setFont(font_.ToQFont());
        setPaletteColor(QPalette::WindowText, font_.Color());
        return;
    }
    if (name == "Left") { left_ = value.asInt(-kExtent, kExtent); return; }
    if (name == "Top") { top_ = value.asInt(-kExtent, kExtent); return; }
    // Each side is set with the other read back from the window, so the two may come in either
    // order.
    if (name == "ClientWidth") return SetClientSize(value.asInt(0, kExtent), ClientHeight());
    if (name == "ClientHeight") return SetClientSize(ClientWidth(), value.asInt(0, kExtent));
    if (name == "Caption") return SetCaption(value.asString());
    if (name == "BorderStyle") {
        borderStyle_ = enumValue<TBorderStyle>(value, {{"bsNone", TBorderStyle::bsNone},
                                                       {"bsSingle", TBorderStyle::bsSingle},
                                                       {"bsSizeable", TBorderStyle::bsSizeable}});
        if (!Loading()) applyFrame();
        return;
    }
    if (name == "BorderIcons") {
        // The set replaces the earlier one whole, so an empty set leaves no icons.
        borderIcons_.clear();
        for (const std::string& icon : value.asSet()) {
            // Each item is wrapped as an Identifier so that enumValue() can look it up like a
            // single name.
            PropertyValue one{PropertyValue::Kind::Identifier, 0, icon, {}};
            borderIcons_.insert(enumValue<TBorderIcon>(one, {{"biSystemMenu", TBorderIcon::biSystemMenu},
                                                             {"biMinimize", TBorderIcon::biMinimize},
                                                             {"biMaximize", TBorderIcon::biMaximize}}));
        }
        if (!Loading()) applyFrame();
        return;
    }
    if (name == "Position") {
        position_ = enumValue<TPosition>(value, {{"poDesigned", TPosition::poDesigned},
                                                 {"poScreenCenter", TPosition::poScreenCenter}});
        return;
    }
    if (name == "Color") {
        setPaletteColor(QPalette::Window, enumValue<TColor>(value, {{"clBtnFace", clBtnFace},
                                                                    {"clWindow", clWindow},
                                                                    {"clWhite", clWhite}}));
        window_->setAutoFillBackground(true);
        return;
    }
    // The handler is looked up now, so an unknown name fails while the description is read, but it
    // runs only in AfterConstruction().
    if (name == "OnCreate") { OnCreate = handlers(value.asIdentifier()); return; }
    if (name == "OldCreateOrder") return requireFalse(value, "creating the form in the old order");
    if (name == "Scaled") return requireFalse(value, "scaling the form");
    if (name == "HorzScrollBar.Visible" || name == "VertScrollBar.Visible") return requireFalse(value, "a scrolling form");
    // The number is checked for kind and range and then dropped; nothing is scaled by it.
    if (name == "PixelsPerInch") { value.asInt(1, 10000); return; }
    if (name == "TextHeight") { value.asInt(1, 1000); return; }
    TComponent::SetProperty(name, value, handlers);
}

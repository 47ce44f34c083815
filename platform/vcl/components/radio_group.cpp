#include "vcl/components/radio_group.h"

#include "vcl/views/radio_group_view.h"

#include <utility>

TRadioGroup::TRadioGroup() : TControl(std::make_unique<RadioGroupView>()) {
    // What the user picks goes through SetItemIndex like any other change.
    // An error from the handler stops at the control's exception handler.
    view()->onPick = [this](int index) { Dispatch(ExceptionHandler(), [&] { SetItemIndex(index); }); };
}

RadioGroupView* TRadioGroup::view() const { return static_cast<RadioGroupView*>(Widget()); }

std::vector<QWidget*> TRadioGroup::FocusChain() const { return view()->Buttons(); }

std::string TRadioGroup::Caption() const { return view()->title().toStdString(); }
void TRadioGroup::SetCaption(const std::string& caption) {
    view()->setTitle(QString::fromStdString(caption));
    arrange();
}

void TRadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    view()->SetItems(items_);
    view()->DescribeItems(itemDescriptions_);
    if (itemIndex_ >= int(items_.size())) SetItemIndex(-1);
    arrange();
}

void TRadioGroup::SetItemDescriptions(std::vector<std::string> descriptions) {
    itemDescriptions_ = std::move(descriptions);
    view()->DescribeItems(itemDescriptions_);
}

void TRadioGroup::SetColumns(int columns) {
    if (columns < 1 || columns > 16) throw Exception("A radio group has 1 to 16 columns, not " + std::to_string(columns) + ".");
    columns_ = columns;
    view()->SetColumns(columns);
    arrange();
}

void TRadioGroup::Loaded() {
    TControl::Loaded();
    view()->Arrange();
}

// The items' places follow from the caption, the items, the columns and the
// size together: once they are all known.
void TRadioGroup::arrange() {
    if (!Loading()) view()->Arrange();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= int(items_.size())) {
        throw Exception("Item " + std::to_string(index) + " does not exist: " + Name() + " has " +
                        std::to_string(items_.size()) + " items.");
    }
    if (index == itemIndex_) return;
    itemIndex_ = index;
    view()->ShowSelection(index);
    if (OnClick) OnClick(this);
}

void TRadioGroup::SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) {
    if (name == "Caption") return SetCaption(value.asString());
    if (name == "Items.Strings") return SetItems(value.asStringList());
    if (name == "Columns") return SetColumns(value.asInt(1, 16));
    if (name == "ItemIndex") {
        // Loading a selection is not a click; the handler comes back
        // whether or not the index is accepted.
        struct Silenced {
            TNotifyEvent& event;
            TNotifyEvent saved = std::exchange(event, nullptr);
            ~Silenced() { event = std::move(saved); }
        } silenced{OnClick};
        SetItemIndex(value.asInt(-1, 1 << 20));
        return;
    }
    if (name == "OnClick") {
        OnClick = handlers(value.asIdentifier());
        return;
    }
    TControl::SetProperty(name, value, handlers);
}

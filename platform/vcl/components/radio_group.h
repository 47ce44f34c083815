// A radio group: a captioned set of items of which one, or none, is selected.
#pragma once

#include "vcl/components/control.h"

#include <string>
#include <vector>

class RadioGroupView;

class TRadioGroup : public TControl {
public:
    TRadioGroup();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    // What a screen reader says each item does, in item order; an item past
    // the end of the list has no description.
    const std::vector<std::string>& ItemDescriptions() const { return itemDescriptions_; }
    void SetItemDescriptions(std::vector<std::string> descriptions);
    int Columns() const { return columns_; }
    void SetColumns(int columns);

    // The selected item, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // Selects an item (-1 for none). A change of selection raises OnClick,
    // whoever makes it; setting the index already selected raises nothing.
    void SetItemIndex(int index);

    TNotifyEvent OnClick;

    std::vector<QWidget*> FocusChain() const override;

    void SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) override;
    void Loaded() override;

private:
    RadioGroupView* view() const;
    void arrange();

    std::vector<std::string> items_;
    std::vector<std::string> itemDescriptions_;
    int columns_ = 1;
    int itemIndex_ = -1;
};

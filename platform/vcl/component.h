// Named parts of a form, set up from its description.
#pragma once

#include "property_value.h"
#include "system.h"

#include <functional>
#include <string>

// Finds the form's handler for an event property (OnClick = Name); throws
// EPropertyError when the form has none of that name.
using HandlerLookup = std::function<TNotifyEvent(const std::string& name)>;

class TComponent : public TObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Applies one property of a form description. Throws EPropertyError for
    // a property the class does not have or a value that does not suit it.
    virtual void SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers);

private:
    std::string name_;
};

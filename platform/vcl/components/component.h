// Named parts of a form, set up from its description.
#pragma once

#include "vcl/base/property_value.h"
#include "vcl/base/system.h"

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

    // While its description is read, a component takes its properties one
    // by one and applies nothing that depends on several of them: Loaded()
    // does that once, when the whole description has been read, so the
    // order of the properties changes nothing.
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }

private:
    std::string name_;
    bool loading_ = false;
};

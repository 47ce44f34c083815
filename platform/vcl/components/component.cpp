/*
 * Refuses a property name that no derived class has taken.
 */
#include "vcl/components/component.h"

void TComponent::SetProperty(const std::string& name, const PropertyValue&, const HandlerLookup&) {
    throw EPropertyError("there is no property " + name);
}

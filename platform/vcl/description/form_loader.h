// Building a form from its description: the program's form classes call
// this from their constructors.
#pragma once

#include "vcl/components/form.h"
#include "vcl/description/form_description.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a form class meets its description: the fields the description's
// controls go into, and the handlers its events name.
struct FormBindings {
    struct Field {
        std::string name;
        std::function<bool(TComponent*)> bind;  // false: the control is of the wrong class
    };
    std::string className;
    std::vector<Field> fields;
    std::vector<std::pair<std::string, TNotifyEvent>> handlers;
};

// A field binding for `field`, which takes controls of class T.
template <class T>
FormBindings::Field Field(std::string name, T*& field) {
    return {std::move(name), [&field](TComponent* c) { return (field = dynamic_cast<T*>(c)) != nullptr; }};
}

// Applies the description's properties to `form`, creates its controls in
// the listed order, binds them to the form's fields and their events to the
// form's handlers. `text` is named `source` in messages. Throws
// EFormDescriptionError naming the line at fault.
void LoadFormDescription(TForm& form, std::string_view text, std::string_view source, const FormBindings& bindings);
// The same, from a resource of the executable.
void LoadFormResource(TForm& form, const std::string& resource, const FormBindings& bindings);

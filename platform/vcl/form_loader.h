// Building a form from its parsed description.
#pragma once

#include "form.h"
#include "form_description.h"

#include <string_view>

// Applies the root object's properties to `form`, creates its controls in
// the listed order, binds them to the form's fields and their events to the
// form's handlers. Throws EFormDescriptionError naming the line at fault.
void LoadForm(TForm& form, const FormObject& root, std::string_view source, const FormBindings& bindings);

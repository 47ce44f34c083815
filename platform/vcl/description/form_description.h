// Reading a form description.
//
// A description is a tree of objects, one block each:
//
//   object Form1: TForm1
//     Caption = 'Form1'          texts in single quotes, '' for a quote
//     ClientWidth = 344          whole numbers
//     BorderStyle = bsSingle     names
//     BorderIcons = [biSystemMenu]
//     Items.Strings = (          lists of texts, one per line
//       'first'
//       'second')
//     object Image1: TImage
//       Left = 8
//     end
//   end
#pragma once

#include "vcl/base/property_value.h"

#include <string>
#include <string_view>
#include <vector>

struct FormProperty {
    std::string name;
    PropertyValue value;
    int line;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Parses `text`; `source` names it in messages. Throws EFormDescriptionError
// naming the line and what is wrong there.
FormObject ParseFormDescription(std::string_view text, std::string_view source);

// A property value as a form description states it.
#pragma once

#include "vcl/base/system.h"

#include <cstdint>
#include <string>
#include <vector>

// A value that does not suit its property. The form loader adds where.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

struct PropertyValue {
    enum class Kind { Integer, String, Identifier, Set, StringList };

    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;                // String, Identifier
    std::vector<std::string> items;  // Set, StringList

    // These throw EPropertyError when the value is of another kind or out of range.
    int asInt(std::int64_t min, std::int64_t max) const;
    const std::string& asString() const;
    const std::string& asIdentifier() const;
    bool asBool() const;
    const std::vector<std::string>& asSet() const;
    const std::vector<std::string>& asStringList() const;

    // How the value reads in the description, for messages.
    std::string describe() const;
};

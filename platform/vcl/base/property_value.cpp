/*
 * Reads a tagged value as the type a property wants. Each accessor first checks the kind through
 * expect(), so a mismatch ends in an EPropertyError naming both what was wanted and what was
 * found. Texts and lists come back as references into the value, which must outlive their use.
 */
#include "vcl/base/property_value.h"

namespace {

const char* kindName(PropertyValue::Kind kind) {
    switch (kind) {
        case PropertyValue::Kind::Integer: return "a whole number";
        case PropertyValue::Kind::String: return "a quoted text";
        case PropertyValue::Kind::Identifier: return "a name";
        case PropertyValue::Kind::Set: return "a set in [ ]";
        case PropertyValue::Kind::StringList: return "a list of texts in ( )";
    }
    return "a value";
}

// An Integer 5 where a String is wanted gives "expected a quoted text, found 5".
void expect(const PropertyValue& v, PropertyValue::Kind kind) {
    if (v.kind != kind) throw EPropertyError(std::string("expected ") + kindName(kind) + ", found " + v.describe());
}

}  // namespace

int PropertyValue::asInt(std::int64_t min, std::int64_t max) const {
    expect(*this, Kind::Integer);
    if (integer < min || integer > max) {
        throw EPropertyError(std::to_string(integer) + " is out of range: it must be " + std::to_string(min) +
                             " to " + std::to_string(max));
    }
    // The narrowing keeps the number as long as the caller's min and max themselves lie within
    // int.
    return int(integer);
}

const std::string& PropertyValue::asString() const {
    expect(*this, Kind::String);
    return text;
}

const std::string& PropertyValue::asIdentifier() const {
    expect(*this, Kind::Identifier);
    return text;
}

bool PropertyValue::asBool() const {
    // A truth value has no kind of its own: it is one of the bare names True and False, spelt
    // exactly so.
    expect(*this, Kind::Identifier);
    if (text == "True") return true;
    if (text == "False") return false;
    throw EPropertyError("expected True or False, found " + text);
}

const std::vector<std::string>& PropertyValue::asSet() const {
    expect(*this, Kind::Set);
    return items;
}

const std::vector<std::string>& PropertyValue::asStringList() const {
    expect(*this, Kind::StringList);
    return items;
}

std::string PropertyValue::describe() const {
    switch (kind) {
        case Kind::Integer: return std::to_string(integer);
        case Kind::String: return "'" + text + "'";
        case Kind::Identifier: return text;
        case Kind::Set: return "a set";
        case Kind::StringList: return "a list of texts";
    }
    return "a value";
}

// A form's font, as its description gives it.
#pragma once

#include "vcl/base/property_value.h"
#include "vcl/graphics/types.h"

#include <QFont>

#include <string>

class TFont {
public:
    // Applies Font.Name, Font.Height, Font.Charset, Font.Color or Font.Style
    // (given without the "Font." prefix); false for any other property.
    bool SetProperty(const std::string& name, const PropertyValue& value);

    // The Qt font for these settings: the named family where the system has
    // it, else a face that covers the same writing system. When no face
    // covers Japanese, which the Shift-JIS character set asks for, says so
    // once on standard error, naming the font to install.
    QFont ToQFont() const;
    TColor Color() const { return color_; }

private:
    std::string name_ = "Tahoma";
    int height_ = -11;  // negative: character height in pixels
    int charset_ = 1;   // DEFAULT_CHARSET
    TColor color_ = clWindowText;
    bool bold_ = false;
    bool italic_ = false;
};

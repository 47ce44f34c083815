// A picture control.
#pragma once

#include "vcl/components/control.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/picture.h"

#include <string>

// The picture comes first, as a base of its own: it is made before the
// control's view, which shows it, and outlives that view.
struct ImagePicture {
    TPicture picture_;
};

class TImage : private ImagePicture, public TControl {
public:
    TImage();

    TPicture* Picture() { return &picture_; }
    // The canvas of the picture's bitmap. When the picture is empty, a white
    // bitmap of the control's current size is made for it first.
    TCanvas* Canvas();

    // What a screen reader says the picture is, and what it shows now.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& name);
    std::string AccessibleDescription() const;
    void SetAccessibleDescription(const std::string& description);
};

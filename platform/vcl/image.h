// A picture control.
#pragma once

#include "canvas.h"
#include "control.h"
#include "picture.h"

class TImage : public TControl {
public:
    TImage();

    TPicture* Picture() { return &picture_; }
    // The canvas of the picture's bitmap. When the picture is empty, a white
    // bitmap of the control's current size is made for it first.
    TCanvas* Canvas();

private:
    TPicture picture_;
};

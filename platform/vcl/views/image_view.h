// The widget of a picture control: shows its picture's bitmap at its
// top-left, unscaled.
//
// On a screen of more device pixels than the program's own, each pixel of
// the picture shows as a square block of n x n device pixels, n the whole
// part of the device pixel ratio, never as an uneven mix of sizes. Where
// the ratio has a fraction, the blocks leave a margin, and the picture sits
// in the middle of the control on white, the colour a picture starts in.
#pragma once

#include <QWidget>

class TPicture;

class ImageView : public QWidget {
public:
    // Shows whatever bitmap `picture` holds when the widget paints; the
    // picture belongs to the same control and outlives every paint.
    explicit ImageView(const TPicture& picture);

    // The device pixels that show one pixel of the picture, across and down.
    int PixelBlock() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TPicture& picture_;
};

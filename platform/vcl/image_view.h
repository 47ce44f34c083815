// The widget of a picture control: shows its picture's bitmap at its
// top-left, unscaled.
#pragma once

#include <QWidget>

class TPicture;

class ImageView : public QWidget {
public:
    // Shows whatever bitmap `picture` holds when the widget paints; the
    // picture belongs to the same control and outlives every paint.
    explicit ImageView(const TPicture& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TPicture& picture_;
};

// The widget of a picture control: shows a bitmap at its top-left, unscaled.
#pragma once

#include <QWidget>

class TBitmap;

class ImageView : public QWidget {
public:
    ImageView();
    // The bitmap to show, or null; the caller keeps it alive while shown.
    void Show(const TBitmap* bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TBitmap* bitmap_ = nullptr;
};

// What a picture control shows: a bitmap, or nothing.
#pragma once

#include "vcl/graphics/bitmap.h"

#include <functional>
#include <memory>

class TPicture {
public:
    TPicture() = default;
    // Its bitmap calls back to it by address: it stays where it was made.
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The bitmap shown, or null when the picture is empty.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(std::unique_ptr<TBitmap> bitmap);

    // Copies `source`'s bitmap; a null source empties the picture.
    void Assign(const TPicture* source);

    // Called when the bitmap is replaced or drawn on.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void changed() const;

    std::unique_ptr<TBitmap> bitmap_;
    std::function<void()> onChange_;
};

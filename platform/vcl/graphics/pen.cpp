/*
 * Keeps handle_ in step with the pen selected in the device context, with the stock black pen as
 * the fallback.
 */
#include "vcl/graphics/pen.h"

namespace {
HPEN defaultPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
}  // namespace

TPen::TPen(HDC dc) : dc_(dc), handle_(defaultPen()) { SelectObject(dc_, handle_); }

void TPen::SetHandle(HPEN pen) {
    if (pen && SelectObject(dc_, pen)) {
        handle_ = pen;
        return;
    }
    handle_ = defaultPen();
    SelectObject(dc_, handle_);
}

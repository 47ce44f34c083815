// The pen of a canvas.
#pragma once

#include "gdi/gdi.h"

class TPen {
public:
    explicit TPen(HDC dc);

    HPEN Handle() const { return handle_; }
    // Selects `pen` into the canvas's device context and lets go of the one
    // selected before; the caller keeps ownership of `pen`. A pen that
    // cannot be selected (NULL, stale, deleted) leaves the default pen:
    // black, 1 pixel, solid.
    void SetHandle(HPEN pen);

private:
    HDC dc_;
    HPEN handle_;
};

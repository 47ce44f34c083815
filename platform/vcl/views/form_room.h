// Making room on a form for controls that need more than their place.
//
// Each control grows to the least size its widget asks for, where that is
// more than it has; whatever lies at or beyond a grown edge moves on by as
// much, and the client area grows with it. So the description's gaps and
// alignments stay as they were, and a form whose controls all fit is left
// exactly as described.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

struct ControlRoom {
    QRect place;  // where the control is, in client coordinates
    QSize least;  // the least size it shows whole at; an invalid size asks for nothing
};

struct FormRoom {
    std::vector<QRect> places;  // in the order of the controls given
    QSize client;
};

FormRoom MakeRoom(const std::vector<ControlRoom>& controls, QSize client);

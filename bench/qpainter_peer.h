// The peer the redraw is measured against: the same four strokes by
// QPainter, aliased, on 150 x 150 RGB32 images after a white fill.
#pragma once

#include <QPainter>

// Stroke 1 to 4 of the redraw, on `painter`.
void strokeWithQPainter(QPainter& painter, int stroke, Qt::PenCapStyle cap, Qt::PenJoinStyle join);

// The whole redraw: two fresh pictures, two strokes each.
void redrawWithQPainter(Qt::PenCapStyle cap, Qt::PenJoinStyle join);

// The inside of a group box's frame, as its style draws it.
//
// A style says where a group box's contents go (its contents rectangle),
// but not where it draws the frame's lines: some put the contents rectangle
// right on the top line (Fusion), others leave room inside. The rows inside
// the frame are found by drawing the frame alone, as the style draws it, and
// reading down through the middle of the contents: the run of rows that look
// like the frame's middle.
#pragma once

#include <QRect>

class QGroupBox;
class QStyleOptionGroupBox;

// The rows of `contents` (the box's contents rectangle, in its coordinates)
// inside the frame's lines and below the caption: no higher than the
// contents rectangle's top, as far down as the frame's bottom line. The
// contents rectangle itself where the frame's middle is not of one colour
// over at least half of it.
QRect FrameInside(const QGroupBox& box, const QStyleOptionGroupBox& option, const QRect& contents);

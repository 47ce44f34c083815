// The floor under the redraw: the pixels it writes, written alone.
//
// The redraw clears two 150 x 150 pictures to white and paints on them the
// fill of the closed triangle and four strokes. Each of those is recorded
// once, as the runs of one colour it leaves on a picture of its own, and
// replay() writes the same runs again with the drawing layer's span writer
// (two clears and some 800 spans): what any redraw that writes these
// pixels must spend, without finding them.
#pragma once

#include "cases.h"

#include <cstdint>
#include <vector>

namespace bench {

class RedrawFloor {
public:
    explicit RedrawFloor(const Choice& c);

    void replay();
    // The pixels replay() writes, clears included.
    std::size_t pixels() const;
    // Picture 0 (closed) or 1 (open) as the last replay left it.
    const std::vector<std::uint32_t>& picture(int which) const { return pictures_[which]; }

private:
    struct Run {
        int y, x0, x1;
        std::uint32_t pixel;
    };
    // The runs `draw` leaves on a picture of its own.
    template <class Draw>
    static std::vector<Run> runsOf(Draw draw);

    std::vector<Run> runs_[2];
    std::vector<std::uint32_t> pictures_[2];
};

}  // namespace bench

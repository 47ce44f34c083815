#include "vcl/views/form_room.h"

#include <algorithm>
#include <map>

namespace {

// The room made along one axis: at each old edge, the most that any
// control ending there grows by. A coordinate moves by what all the edges
// at or before it grew.
class Growth {
public:
    void add(int edge, int amount) {
        if (amount <= 0) return;
        int& most = atEdge_[edge];
        most = std::max(most, amount);
    }
    int shift(int coordinate) const {
        int total = 0;
        for (auto [edge, amount] : atEdge_) {
            if (edge > coordinate) break;
            total += amount;
        }
        return total;
    }

private:
    std::map<int, int> atEdge_;
};

}  // namespace

FormRoom MakeRoom(const std::vector<ControlRoom>& controls, QSize client) {
    Growth across, down;
    for (const ControlRoom& c : controls) {
        across.add(c.place.x() + c.place.width(), c.least.width() - c.place.width());
        down.add(c.place.y() + c.place.height(), c.least.height() - c.place.height());
    }
    FormRoom room{{}, {client.width() + across.shift(client.width()), client.height() + down.shift(client.height())}};
    for (const ControlRoom& c : controls) {
        const QPoint at(c.place.x() + across.shift(c.place.x()), c.place.y() + down.shift(c.place.y()));
        room.places.emplace_back(at, c.place.size().expandedTo(c.least));
    }
    return room;
}

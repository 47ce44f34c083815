// Making room on a form: controls grow to the least size they show whole
// at, and what lies beyond a grown edge moves on by as much.
#include "vcl/views/form_room.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// A form before and after making room: each control's place with the least size it needs, the
// client area, and what both should become. The wanted places stand in the order of the controls,
// since the test compares the two lists one by one.
struct RoomCase {
    const char* name;
    std::vector<ControlRoom> controls;
    QSize client;
    std::vector<QRect> places;  // wanted
    QSize grownClient;           // wanted
};

void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }

class Room : public ::testing::TestWithParam<RoomCase> {};

// Two groups side by side above two pictures, as the main window has them.
const QRect group1(8, 8, 160, 68), group2(180, 8, 156, 68), image1(8, 84, 150, 150), image2(180, 84, 150, 150);
// A least size of -1 by -1 asks for no growth. The client area leaves 8 beyond group2's right edge
// and 7 below the pictures, and growth keeps these margins.
const QSize none(-1, -1), client(344, 241);

}  // namespace

TEST_P(Room, GrowsWhatNeedsItAndMovesWhatLiesBeyond) {
    const RoomCase& c = GetParam();
    const FormRoom room = MakeRoom(c.controls, c.client);
    EXPECT_EQ(room.places, c.places);
    EXPECT_EQ(room.client, c.grownClient);
}

// Edges at the same position count once, by the largest growth: both groups end at 76 and grow by
// 17 and 12, so the pictures move from 84 to 101. Edges at different positions add up: 5 and then
// 2 take the third control from 40 to 47. A shift reaches everything beyond the edge, in other
// rows too, so image2 moves right with group2. A control that starts exactly on the edge counts as
// beyond it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Room,
    ::testing::Values(
        RoomCase{"everything_fits",
                 {{group1, {154, 60}}, {group2, {130, 68}}, {image1, none}, {image2, none}},
                 client, {group1, group2, image1, image2}, client},
        RoomCase{"taller_groups_move_the_pictures_down_once",
                 {{group1, {150, 85}}, {group2, {150, 80}}, {image1, none}, {image2, none}},
                 client,
                 {{8, 8, 160, 85}, {180, 8, 156, 80}, {8, 101, 150, 150}, {180, 101, 150, 150}},
                 {344, 258}},
        RoomCase{"a_wider_group_moves_its_column_right",
                 {{group1, {170, 68}}, {group2, none}, {image1, none}, {image2, none}},
                 client,
                 {{8, 8, 170, 68}, {190, 8, 156, 68}, image1, {190, 84, 150, 150}},
                 {354, 241}},
        RoomCase{"grown_edges_one_after_another_add_up",
                 {{{0, 0, 10, 10}, {15, 10}}, {{20, 0, 10, 10}, {12, 10}}, {{40, 0, 10, 10}, none}},
                 {60, 10},
                 {{0, 0, 15, 10}, {25, 0, 12, 10}, {47, 0, 10, 10}},
                 {67, 10}},
        RoomCase{"a_control_touching_a_grown_edge_moves",
                 {{{0, 0, 10, 10}, {10, 14}}, {{0, 10, 10, 10}, none}},
                 {10, 20},
                 {{0, 0, 10, 14}, {0, 14, 10, 10}},
                 {10, 24}},
        RoomCase{"asking_for_less_shrinks_nothing",
                 {{group1, {10, 10}}, {image1, {0, 0}}},
                 client, {group1, image1}, client}),
    [](const auto& info) { return std::string(info.param.name); });

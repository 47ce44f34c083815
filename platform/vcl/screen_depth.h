// Screens the toolkit's style cannot draw on: with fewer than 16 bits of
// colour, its group frames crash while they are painted.
#pragma once

#include <string>

// The fewest bits of colour per pixel the windows are drawn with.
constexpr int kLeastScreenDepth = 16;

// Empty when the screen the windows open on has colour enough; otherwise
// one sentence saying what it has and what is needed. Needs the toolkit.
std::string ScreenDepthProblem();

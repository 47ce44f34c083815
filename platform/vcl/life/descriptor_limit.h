// The file descriptors the toolkit needs: with too few, it fails in ways
// that name something else (a missing platform plugin, an error of the
// event loop's library and a trap).
#pragma once

#include <string>

// The fewest free file descriptors start-up goes on with: the toolkit
// takes about a dozen (display, session and accessibility buses, wake-up
// events, the signal pipe), the rest is room for fonts and error boxes.
constexpr int kLeastFreeDescriptors = 32;

// Empty when enough file descriptors are free; otherwise one sentence
// naming the limit (ulimit -n) and what is needed.
std::string DescriptorLimitProblem();

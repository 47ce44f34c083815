/*
 * Compares the primary screen's colour depth with the least allowed: 16 bits pass, 15 are
 * reported, and no screen passes.
 */
#include "screen_depth.h"

#include <QGuiApplication>
#include <QScreen>

std::string ScreenDepthProblem() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= kLeastScreenDepth) return {};
    return "the screen has " + std::to_string(screen->depth()) + "-bit colour; at least " +
           std::to_string(kLeastScreenDepth) + "-bit colour is needed.";
}

#include "vcl/life/session_end.h"

#include <QSocketNotifier>

SessionEnd::SessionEnd(std::function<void()> close) : close_(std::move(close)) {}

SessionEnd::~SessionEnd() = default;

void SessionEnd::WatchEventLoop() {
    if (notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(signals_.ReadEnd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { takeUp(); });
}

void SessionEnd::ClosePending() {
    if (signals_.Requested()) takeUp();
}

// The main thread is here, so the end is an orderly one.
void SessionEnd::takeUp() {
    signals_.Drain();
    signals_.Acknowledge();
    close_();
}

// Notices when another X client destroys a window of ours (XDestroyWindow:
// `xdotool windowclose`, some session managers and kiosk tools). The
// toolkit itself takes no notice and would run on with no window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <functional>

class DestroyedFromOutside : public QAbstractNativeEventFilter {
public:
    // Calls `destroyed` on the event loop, once, when the native window of
    // `window` is destroyed by another client. Needs the toolkit's
    // application object.
    DestroyedFromOutside(QWidget& window, std::function<void()> destroyed);
    ~DestroyedFromOutside() override;
    DestroyedFromOutside(const DestroyedFromOutside&) = delete;
    DestroyedFromOutside& operator=(const DestroyedFromOutside&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void()> destroyed_;
    bool gone_ = false;
};

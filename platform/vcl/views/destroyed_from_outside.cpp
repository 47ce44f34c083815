#include "vcl/views/destroyed_from_outside.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

DestroyedFromOutside::DestroyedFromOutside(QWidget& window, std::function<void()> destroyed)
    : window_(window), destroyed_(std::move(destroyed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedFromOutside::~DestroyedFromOutside() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

// The toolkit destroys its own windows only after it has let go of their
// ids, so a window destroyed while the widget still holds its id was
// destroyed by someone else.
bool DestroyedFromOutside::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY || gone_) return false;
    const WId window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    if (window == 0 || window != window_.internalWinId()) return false;
    gone_ = true;
    // Not from inside the toolkit's event handling: on the loop, as a user's close would be.
    QMetaObject::invokeMethod(&window_, destroyed_, Qt::QueuedConnection);
    return false;
}

// Setting WM_ICON_NAME on a widget's X window.
#include "vcl/views/icon_name.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The atom of `name`, or none when the server does not answer.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

void SetOlderIconName(const QWidget& window) {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Every platform answers for the interface; only the X one has a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.testAttribute(Qt::WA_WState_Created)) return;
    const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    if (utf8 == XCB_ATOM_NONE) return;
    const QByteArray text = window.windowIconText().toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.internalWinId()), XCB_ATOM_WM_ICON_NAME,
                        utf8, 8, std::uint32_t(text.size()), text.constData());
    xcb_flush(connection);
}

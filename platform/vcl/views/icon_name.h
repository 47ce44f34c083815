// The icon name older window managers and taskbars read: WM_ICON_NAME.
//
// The toolkit gives an X window its icon text as _NET_WM_ICON_NAME only;
// window managers that follow the older conventions alone show WM_ICON_NAME
// and would show nothing. This sets that too, as UTF-8 text.
#pragma once

class QWidget;

// Sets the X window of `window` to have its icon text as WM_ICON_NAME. Does
// nothing where the display is not an X server or the window has no native
// window yet.
void SetOlderIconName(const QWidget& window);

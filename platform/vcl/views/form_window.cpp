#include "vcl/views/form_window.h"

#include "vcl/views/destroyed_from_outside.h"
#include "vcl/views/icon_name.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

FormWindow::FormWindow()
    : destroyedFromOutside_(std::make_unique<DestroyedFromOutside>(*this, [this] { close(); })),
      closeKey_(std::make_unique<QShortcut>(QKeySequence(Qt::CTRL | Qt::Key_W), this, this, &QWidget::close)),
      quitKey_(std::make_unique<QShortcut>(QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QApplication::closeAllWindows)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

FormWindow::~FormWindow() = default;

void FormWindow::Centre() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    // For a window, move() places the frame's top-left corner.
    move(area.x() + std::max(0, (area.width() - frame.width()) / 2),
         area.y() + std::max(0, (area.height() - frame.height()) / 2));
    centredFrame_ = frame;
    // Once centred with a real frame, the window is the user's to move.
    centring_ = frame == size();
}

// A frame size that differs from the one the window was centred with means
// the window manager has just framed it.
void FormWindow::centreAgainIfFramed() {
    if (centring_ && isVisible() && frameGeometry().size() != centredFrame_) Centre();
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    centreAgainIfFramed();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreAgainIfFramed();
}

// The native window is made when the window is first shown, after its title.
bool FormWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WinIdChange) SetOlderIconName(*this);
    return handled;
}

// The toolkit tells the widgets of a new style one by one, in no set order:
// the contents are laid out once all of them have been told.
void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        QMetaObject::invokeMethod(this, [this] { if (onStyleChanged) onStyleChanged(); }, Qt::QueuedConnection);
    if (event->type() != QEvent::WindowTitleChange) return;
    setWindowIconText(windowTitle());
    SetOlderIconName(*this);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && onClosed) onClosed();
}

// The top-level widget of a form.
//
// It tells its form when it has closed, and it centres itself as a whole,
// title bar and frame included: the frame's size is known only once the
// window manager has framed the window, so a centred window is placed
// again when that happens. When another client destroys its native window,
// it closes as if the user had closed it. Its icon name, which taskbars and
// window lists may show, is its title, by the newer and the older
// conventions alike (icon_name.h). Ctrl+W closes it and Ctrl+Q closes
// every window, as desktops have those keys do, the way the close button
// does.
#pragma once

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class DestroyedFromOutside;
class QShortcut;

class FormWindow : public QWidget {
public:
    FormWindow();
    ~FormWindow() override;

    // Called after the window has closed, by the user or by the program.
    std::function<void()> onClosed;
    // Called once the window and everything in it have taken up a new
    // style, after the change, so that its contents can be laid out again.
    std::function<void()> onStyleChanged;

    // Centres the window on the available area of its screen, now and once
    // more when the window manager gives it a frame. A window larger than
    // that area keeps its top-left corner, and so its title bar, on it.
    void Centre();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreAgainIfFramed();

    std::unique_ptr<DestroyedFromOutside> destroyedFromOutside_;
    std::unique_ptr<QShortcut> closeKey_;
    std::unique_ptr<QShortcut> quitKey_;
    bool centring_ = false;
    QSize centredFrame_;  // the frame size the last centring used
};

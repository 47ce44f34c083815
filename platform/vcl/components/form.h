// A form: a top-level window built from its form description.
#pragma once

#include "vcl/base/exception_handler.h"
#include "vcl/components/component.h"
#include "vcl/components/control.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/types.h"

#include <QPalette>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FormWindow;
class QWidget;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TComponent {
public:
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    const std::set<TBorderIcon>& BorderIcons() const { return borderIcons_; }
    TPosition Position() const { return position_; }

    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    void InsertControl(std::unique_ptr<TControl> control);

    // Raised once the form is fully built and its description loaded.
    TNotifyEvent OnCreate;
    // Runs OnCreate; an error it raises goes to the form's exception
    // handler, and the form stays as far as it got.
    void AfterConstruction();

    // Called after the window has closed, by the user or by Close().
    std::function<void()> OnClosed;

    // Puts the window where the description places it, once, before it is
    // first shown; Show() does it when it has not been done.
    void Place();
    void Show();
    void Close();
    bool Visible() const;
    QWidget* Window() const;

    void SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) override;
    // Once the form and its controls have all taken their properties:
    // applies the frame, from all the window's properties, gives the
    // controls the room the style needs, and sets the tab order. When the
    // style changes later, the room is made again from the places the
    // description gave, for the new style.
    void Loaded() override;

    // Where errors from this form's events go: its owner's handler when the
    // owner has one (the application object does), standard error otherwise.
    TExceptionHandler& ExceptionHandler() const { return *handler_; }

protected:
    // An empty form; a form description fills it (vcl/description/form_loader.h).
    explicit TForm(TComponent* Owner);

private:
    // The window's frame (its flags and whether it can be resized), from the
    // border style, the border icons and the client size.
    void applyFrame();
    void setPaletteColor(QPalette::ColorRole role, TColor color);
    void applyTabOrder();
    void makeRoom();

    // The controls' places and the client size before the style's room was
    // made: what a new style starts from.
    struct Described {
        std::vector<QRect> places;
        QSize client;
    };

    // Declared first, destroyed last: the controls' widgets go before it.
    std::unique_ptr<FormWindow> window_;
    TExceptionHandler* handler_;  // the owner's, which outlives the form
    std::vector<std::unique_ptr<TControl>> controls_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    std::set<TBorderIcon> borderIcons_{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    TPosition position_ = TPosition::poDesigned;
    std::optional<Described> described_;  // once loaded
    TFont font_;
    int left_ = 0;
    int top_ = 0;
    bool placed_ = false;
};

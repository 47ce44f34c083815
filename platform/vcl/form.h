// A form: a top-level window built from its form description.
#pragma once

#include "component.h"
#include "control.h"
#include "exception_handler.h"
#include "font.h"
#include "types.h"

#include <QPalette>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FormWindow;
class QWidget;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };
enum class TPosition { poDesigned, poScreenCenter };

// How a form class meets its description: the fields the description's
// controls go into, and the handlers its events name.
struct FormBindings {
    struct Field {
        std::string name;
        std::function<bool(TComponent*)> bind;  // false: the control is of the wrong class
    };
    std::string className;
    std::vector<Field> fields;
    std::vector<std::pair<std::string, TNotifyEvent>> handlers;
};

// A field binding for `field`, which takes controls of class T.
template <class T>
FormBindings::Field Field(std::string name, T*& field) {
    return {std::move(name), [&field](TComponent* c) { return (field = dynamic_cast<T*>(c)) != nullptr; }};
}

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

    void Show();
    void Close();
    bool Visible() const;
    QWidget* Window() const;

    void SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) override;
    // Applies the frame, from all the window's properties.
    void Loaded() override;

    // Where errors from this form's events go: its owner's handler when the
    // owner has one (the application object does), standard error otherwise.
    TExceptionHandler& ExceptionHandler() const { return *handler_; }

protected:
    explicit TForm(TComponent* Owner);
    // Builds the form from the description `text` (named `source` in
    // messages). Throws EFormDescriptionError naming the line at fault.
    void LoadDescription(std::string_view text, std::string_view source, const FormBindings& bindings);
    // The same, from a resource of the executable.
    void LoadDescriptionResource(const std::string& resource, const FormBindings& bindings);

private:
    // The window's frame (its flags and whether it can be resized), from the
    // border style, the border icons and the client size.
    void applyFrame();
    void setPaletteColor(QPalette::ColorRole role, TColor color);
    void applyTabOrder();
    void makeRoom();

    // Declared first, destroyed last: the controls' widgets go before it.
    std::unique_ptr<FormWindow> window_;
    TExceptionHandler* handler_;  // the owner's, which outlives the form
    std::vector<std::unique_ptr<TControl>> controls_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    std::set<TBorderIcon> borderIcons_{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    TPosition position_ = TPosition::poDesigned;
    TFont font_;
    int left_ = 0;
    int top_ = 0;
    bool shown_ = false;
};

// A control: a component with a place on its form and a widget on screen.
#pragma once

#include "vcl/base/exception_handler.h"
#include "vcl/components/component.h"

#include <memory>
#include <vector>

class QWidget;

class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    // The widgets Tab visits inside this control, in order; none by default.
    virtual std::vector<QWidget*> FocusChain() const { return {}; }

    // The control's widget, shown inside its parent's.
    QWidget* Widget() const { return widget_.get(); }
    void SetParentWidget(QWidget* parent);

    // Where errors from the control's events go; its form sets it.
    TExceptionHandler& ExceptionHandler() const { return *handler_; }
    void SetExceptionHandler(TExceptionHandler& handler) { handler_ = &handler; }

    void SetProperty(const std::string& name, const PropertyValue& value, const HandlerLookup& handlers) override;

protected:
    explicit TControl(std::unique_ptr<QWidget> widget);
    // Called when the size changes.
    virtual void Resized() {}

private:
    std::unique_ptr<QWidget> widget_;
    int tabOrder_ = -1;
    TExceptionHandler* handler_ = &StandardErrorHandler();  // outlives the control
};

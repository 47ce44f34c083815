// The application object: starts the toolkit, owns the forms, runs the
// event loop, and is where errors from event handlers end up.
#pragma once

#include "component.h"
#include "form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit. The command line is not passed on: nothing on it
    // changes what the program does.
    void Initialize();

    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    // The main form has its own taskbar entry; there is no hidden owner
    // window to give it to, so this only records the choice.
    void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }

    // Creates a form of class T into `reference`; the first one created is
    // the main form. If the form cannot be built, the error is shown, the
    // reference stays null and start-up is marked failed (ExitCode 1).
    template <class T>
    void CreateForm(T*& reference);

    // Shows the main form and processes events until it is closed, or until
    // the session ends (SIGTERM, SIGHUP), which closes it the same way.
    void Run();

    TForm* MainForm() const { return mainForm_; }

    // By default the executable's file name without folder and extension.
    std::string Title() const;
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Runs `work`; an error it raises goes to HandleException instead of on
    // into the toolkit's event loop.
    void Dispatch(const std::function<void()>& work);

    // The standard handler: passes the error to OnException when that is
    // set, otherwise shows its message in an error box titled Title().
    void HandleException(const std::exception& error);
    std::function<void(const std::exception& error)> OnException;

private:
    void addForm(std::unique_ptr<TForm> form);
    void startupFailed(const std::exception& error);

    std::unique_ptr<QApplication> toolkit_;  // when Initialize made it
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool mainFormOnTaskBar_ = false;
    std::string title_;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
    reference = nullptr;
    std::unique_ptr<T> form;
    try {
        form = std::make_unique<T>(this);
    } catch (const std::exception& error) {
        startupFailed(error);
        return;
    }
    reference = form.get();
    addForm(std::move(form));
    reference->AfterConstruction();
}

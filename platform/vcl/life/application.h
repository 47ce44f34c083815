// The application object: starts the toolkit, owns the forms, runs the
// event loop, and is where errors from event handlers end up. It lives in
// a scope of its own, never in static storage, and takes down what it made
// in the reverse order (docs/design.md, "Lifetimes and teardown").
#pragma once

#include "vcl/base/exception_handler.h"
#include "vcl/base/program_line.h"
#include "vcl/components/component.h"
#include "vcl/components/form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class SessionEnd;
class ToolkitMessages;

class TApplication : public TComponent, public TExceptionHandler {
public:
    // Becomes the process's `Application` until it is destroyed; there is
    // one at a time. The process's arguments, when given, go to the
    // toolkit, whose standard options (-platform, -display, ...) then
    // apply; they must outlive this object, as main()'s do.
    explicit TApplication(int argc = 0, char** argv = nullptr);
    ~TApplication() override;

    // Starts the toolkit, unless one runs already; when it cannot start,
    // ends the process with one line (toolkit_start.h).
    void Initialize();

    void SetMainFormOnTaskBar(bool) {}  // the main form has its own taskbar entry already

    // Creates a form of class T into `reference`; the first one created is
    // the main form. If the form cannot be built, the error is shown, the
    // reference stays null and start-up is marked failed (ExitCode() 1).
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        std::unique_ptr<T> form;
        try {
            form = std::make_unique<T>(this);
        } catch (const std::exception& error) {
            exitCode_ = kFailedStatus;
            return HandleException(error);
        }
        reference = form.get();
        forms_.push_back(std::move(form));
        reference->AfterConstruction();
    }

    // Shows the main form and processes events until it is closed, whatever
    // other windows are open, or the session ends. Start-up's last checks
    // come first: one that fails ends with a line, the main form unshown.
    void Run();

    // The status the process ends with: 0, unless start-up failed or the
    // event loop was left with another status. main() returns it.
    int ExitCode() const { return exitCode_; }

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // The executable's file name, as the toolkit has it.
    std::string Title() const;

    // The standard handler: passes the error to OnException when set, or
    // else shows it in an error box titled Title(), or else says it in a
    // line. A lack of memory, or one met while showing it, ends the program.
    void HandleException(const std::exception& error) noexcept override;
    std::function<void(const std::exception& error)> OnException;

private:
    void endSession();

    // The arguments for the toolkit, which keeps them while it lives: the
    // process's, when given, or else the program's name alone.
    std::string ownName_{ProgramName()};
    char* ownArgv_[2] = {ownName_.data(), nullptr};
    int argc_;
    char** argv_;
    // Taken down in the reverse of this order.
    std::unique_ptr<ToolkitMessages> messages_;  // from before the toolkit starts until after it is gone
    std::unique_ptr<QApplication> toolkit_;      // when Initialize made it
    std::unique_ptr<SessionEnd> sessionEnd_;     // made first, its notifier on the toolkit's event loop
    std::vector<std::unique_ptr<TForm>> forms_;
    bool ending_ = false;
    int exitCode_ = 0;
};

// The application object that lives now, or null.
extern TApplication* Application;

// The program's own entry point: the program defines it and links
// `vcl_entry`, whose main() runs it within the application object's scope
// and returns ExitCode().
void WinMain();

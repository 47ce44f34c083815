#include "vcl/life/application.h"

#include "vcl/views/accessible_roles.h"
#include "vcl/life/lack_of_memory.h"
#include "vcl/life/session_end.h"
#include "vcl/life/startup_checks.h"
#include "vcl/life/startup_watch.h"
#include "vcl/life/toolkit_start.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <map>

TApplication* Application = nullptr;

namespace {

// The main icon for the window and its taskbar entry, from the PNGs the
// program carries (:/MAINICON/SIZE.png). Window managers show icons at 48
// pixels or less, so the large image stays for the desktop and is not
// decoded at every start. The largest goes first, as window managers take it.
QIcon windowIcon() {
    std::map<int, QImage, std::greater<>> byWidth;
    for (QDirIterator files(":/MAINICON"); files.hasNext();) {
        QImageReader reader(files.next());
        if (reader.size().width() > 48) continue;
        if (QImage image = reader.read(); !image.isNull()) byWidth.emplace(image.width(), std::move(image));
    }
    QIcon icon;
    for (const auto& [width, image] : byWidth) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace

TApplication::TApplication(int argc, char** argv) : argc_(argc > 0 ? argc : 1), argv_(argc > 0 ? argv : ownArgv_) {
    if (Application) throw Exception("There is already an application object.");
    Application = this;
}

// The forms go newest first; the rest in the reverse order of the members.
TApplication::~TApplication() {
    if (sessionEnd_) sessionEnd_->AbsorbUntilExit();
    while (!forms_.empty()) forms_.pop_back();
    Application = nullptr;
}

void TApplication::Initialize() {
    // Before the toolkit, so that the session's end is honoured while it starts.
    if (!sessionEnd_) sessionEnd_ = std::make_unique<SessionEnd>([this] { endSession(); });
    if (!QApplication::instance()) {
        messages_ = std::make_unique<ToolkitMessages>(EndOnLackOfMemory);
        toolkit_ = StartToolkit(*messages_, argc_, argv_);
        QApplication::setWindowIcon(windowIcon());
        QApplication::setDesktopFileName(QStringLiteral(PROGRAM_DESKTOP_ID));
        InstallAccessibleRoles();
        StartupDoing("building the main window");
        // The first event loop, the main window's or an error box's, ends start-up.
        QTimer::singleShot(0, toolkit_.get(), [] { StartupReached(); });
    }
    sessionEnd_->WatchEventLoop();
}

std::string TApplication::Title() const {
    if (!QApplication::instance()) return {};
    return QFileInfo(QApplication::applicationFilePath()).completeBaseName().toStdString();
}

// The session is ending: the main form closes as if the user had closed
// it, and every event loop, an error box's included, stops: exit() stops
// them all, where quit() stops only the main one, and only while it runs.
void TApplication::endSession() {
    ending_ = true;
    if (TForm* form = MainForm()) form->Close();
    QApplication::exit(0);
}

void TApplication::Run() {
    if (sessionEnd_) sessionEnd_->ClosePending();
    TForm* const form = MainForm();
    if (!form || !QApplication::instance() || ending_) return;
    // Start-up cannot go on: the line, then the orderly teardown.
    if (const std::string problem = ScaledWindowProblem(*form->Window()); !problem.empty()) {
        exitCode_ = kFailedStatus;
        return SayLine(problem);
    }
    // The main form, not the last window, decides: an error box left open
    // does not keep the program running once its window has closed.
    QApplication::setQuitOnLastWindowClosed(false);
    form->OnClosed = [] { QApplication::exit(0); };
    // Its window is made where it is placed, as when it is shown. A platform
    // that objects to it is left at once: its teardown is not to be trusted.
    form->Place();
    if (messages_) EndOnProblem(WindowProblem(*messages_, *form->Window()));
    // Where showing it would fail for lack of memory, it could crash or hang.
    if (TooLittleMemoryToShow(*form->Window())) EndForLackOfMemory("to show the window");
    form->Show();
    if (const int status = QApplication::exec(); status != 0) exitCode_ = status;
    form->OnClosed = nullptr;
}

void TApplication::HandleException(const std::exception& error) noexcept {
    // A box needs memory of its own, and the program cannot go on without.
    if (IsLackOfMemory(error)) EndForLackOfMemory(error);
    try {
        if (OnException) return OnException(error);
        if (!QApplication::instance()) throw Exception("there is no display");
        const QString title = QString::fromStdString(Title());
        QMessageBox(QMessageBox::Critical, title, QString::fromUtf8(error.what()), QMessageBox::Ok).exec();
        return;
    } catch (const std::exception& failure) {
        if (IsLackOfMemory(failure)) EndForLackOfMemory({}, error.what());
        SayLine({error.what(), " (the error could not be shown: ", failure.what(), ")"});
    } catch (...) {
        SayLine({error.what(), " (the error could not be shown)"});
    }
}

#include "application.h"

#include "session_end.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QMessageBox>

#include <unistd.h>

#include <climits>
#include <string>

int ExitCode = 0;

namespace {

TApplication theApplication;

// The main icon for the window and its taskbar entry. Window managers show
// icons at 48 pixels or less, so the large image stays in the file for the
// desktop and is not decoded at every start.
QIcon windowIcon() {
    QIcon icon;
    QImageReader reader(":/MAINICON");
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i) || reader.size().width() > 48) continue;
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

std::string executablePath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string("extpen");
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() = default;

// The forms go before the toolkit they were made with.
TApplication::~TApplication() {
    forms_.clear();
    toolkit_.reset();
}

void TApplication::Initialize() {
    if (QApplication::instance()) return;
    // Qt keeps pointers to these for the life of the application.
    static std::string program = executablePath();
    static char* argv[] = {program.data(), nullptr};
    static int argc = 1;
    toolkit_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setWindowIcon(windowIcon());
}

std::string TApplication::Title() const {
    if (!title_.empty()) return title_;
    return QFileInfo(QString::fromStdString(executablePath())).completeBaseName().toStdString();
}

void TApplication::addForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::startupFailed(const std::exception& error) {
    ExitCode = 1;
    HandleException(error);
}

void TApplication::Run() {
    if (!mainForm_ || !QApplication::instance()) return;
    SessionEnd sessionEnd([this] { mainForm_->Close(); });
    mainForm_->Show();
    QApplication::exec();
    // Everything made with the toolkit goes while the program still runs:
    // the toolkit must not outlive main().
    forms_.clear();
    mainForm_ = nullptr;
    toolkit_.reset();
}

void TApplication::Dispatch(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(Exception("An unknown error occurred."));
    }
}

void TApplication::HandleException(const std::exception& error) {
    if (OnException) {
        OnException(error);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()), QString::fromUtf8(error.what()),
                    QMessageBox::Ok);
    box.exec();
}

// Starting the toolkit, which needs a display it can draw on, or saying in
// one line why it cannot be started; and the one capture of what the
// toolkit says, from before it starts until after it is gone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QApplication;

// What the toolkit says through its message handler (qDebug, qWarning,
// qFatal and their categories), on any thread.
struct ToolkitMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Takes the toolkit's messages while it lives, in one place: each message
// goes to the listeners, the hold's first; what neither takes is held
// while holding is on, otherwise passed on unchanged to the handler found
// before (the toolkit's own, which prints it).
class ToolkitMessages {
public:
    // Returns true when it has dealt with the message, which then goes no
    // further. It runs with the capture's lock held, and may end the process.
    using Listener = std::function<bool(const ToolkitMessage& message)>;

    // With `always`, when given, listening for as long. Throws Exception
    // when there is one already.
    explicit ToolkitMessages(Listener always = {});
    // Passes on what is still held, then gives back the handler found.
    ~ToolkitMessages();

    // From now on, what no listener takes is held, in order, until it is
    // passed on, or left unsaid where the program's own line says it
    // instead, which stops holding. `whileHeld`, when given, listens for as
    // long as the hold, and is let go of before what was held goes on.
    void Hold(Listener whileHeld = {});
    void PassOnHeld();
    void DropHeld();
    std::vector<ToolkitMessage> Held() const;

private:
    void take(const ToolkitMessage& message);
    void passOn(const ToolkitMessage& message) const;

    mutable std::recursive_mutex mutex_;  // a listener may ask for Held()
    const Listener always_;
    Listener whileHeld_;
    std::vector<ToolkitMessage> held_;
    bool holding_ = false;
    QtMessageHandler previous_ = nullptr;
};

// Whether `message` is a warning or a critical one.
inline bool IsWarning(const ToolkitMessage& m) { return m.type == QtWarningMsg || m.type == QtCriticalMsg; }

// The text of the first of `messages` that `matches`, or empty.
template <class Matches>
QString FirstSaid(const std::vector<ToolkitMessage>& messages, const Matches& matches) {
    for (const ToolkitMessage& message : messages)
        if (matches(message)) return message.text;
    return {};
}

// The display asked for on the command line (-display or --display, as the
// toolkit reads it), or empty.
std::string DisplayArgument(int argc, char** argv);

// Makes the toolkit's application object with the process's arguments,
// which must outlive it, and starts its screen-reader bridge. Where the
// toolkit would print several lines of advice and abort, trap, or wait
// without end, ends the process with one line instead (docs/design.md,
// "How the program ends"). What the toolkit says while it starts is held
// in `messages`, and passed on unchanged once it has started, after what
// was written to standard error meanwhile.
std::unique_ptr<QApplication> StartToolkit(ToolkitMessages& messages, int& argc, char** argv);

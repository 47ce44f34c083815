#include "vcl/life/toolkit_messages.h"

#include "vcl/base/system.h"

namespace {

// The toolkit's message handler is a plain function, given no context of
// its own: this is its one way to the capture, which its owner's scope
// holds, set only while the capture lives.
ToolkitMessages* capture = nullptr;

}  // namespace

ToolkitMessages::ToolkitMessages(Listener always) {
    if (capture) throw Exception("The toolkit's messages are already taken.");
    if (always) listeners_.push_back(std::move(always));
    capture = this;
    previous_ = qInstallMessageHandler(handle);
}

ToolkitMessages::~ToolkitMessages() {
    PassOnHeld();
    qInstallMessageHandler(previous_);
    capture = nullptr;
}

ToolkitMessages::Listening::Listening(ToolkitMessages& messages, Listener listener) : messages_(messages) {
    const std::lock_guard lock(messages_.mutex_);
    at_ = messages_.listeners_.insert(messages_.listeners_.begin(), std::move(listener));
}

ToolkitMessages::Listening::~Listening() {
    const std::lock_guard lock(messages_.mutex_);
    messages_.listeners_.erase(at_);
}

void ToolkitMessages::Hold() {
    const std::lock_guard lock(mutex_);
    holding_ = true;
}

void ToolkitMessages::PassOnHeld() {
    const std::lock_guard lock(mutex_);
    holding_ = false;
    for (const ToolkitMessage& message : held_) passOn(message);
    held_.clear();
}

void ToolkitMessages::DropHeld() {
    const std::lock_guard lock(mutex_);
    holding_ = false;
    held_.clear();
}

std::vector<ToolkitMessage> ToolkitMessages::Held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

void ToolkitMessages::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    capture->take({type, context.category, text});
}

void ToolkitMessages::take(const ToolkitMessage& message) {
    const std::lock_guard lock(mutex_);
    for (const Listener& listener : listeners_)
        if (listener(message)) return;
    // A fatal one goes on at once, after what was held: the toolkit ends
    // the process when the handler returns.
    if (message.type == QtFatalMsg) PassOnHeld();
    if (holding_) held_.push_back(message);
    else passOn(message);
}

void ToolkitMessages::passOn(const ToolkitMessage& message) const {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.isEmpty() ? nullptr : message.category.constData());
    if (previous_) previous_(message.type, context, message.text);
}

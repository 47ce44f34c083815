// The one capture of the toolkit's messages: what no listener takes goes
// on to the handler that was there before, in order, held ones included;
// a listener that only looks lets the message through.
#include "vcl/life/toolkit_start.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(xdnd, "qt.qpa.xdnd", QtWarningMsg)

// What reached the handler found by the capture: "category: text".
std::vector<std::string> passedOn;

void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    passedOn.push_back(std::string(context.category ? context.category : "") + ": " + text.toStdString());
}

// The recording handler is the one found, for the test's duration.
class MessagesTest : public ::testing::Test {
protected:
    MessagesTest() : previous_(qInstallMessageHandler(record)) { passedOn.clear(); }
    ~MessagesTest() override { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
};

}  // namespace

TEST_F(MessagesTest, WhatNoListenerTakesGoesOnUnchanged) {
    {
        ToolkitMessages messages;
        qCWarning(xdnd) << "no drop target";
        qWarning("plain");
    }
    EXPECT_EQ(passedOn, (std::vector<std::string>{"qt.qpa.xdnd: no drop target", "default: plain"}));
    qWarning("after");  // the handler found is back
    EXPECT_EQ(passedOn.back(), "default: after");
}

TEST_F(MessagesTest, HeldMessagesGoOnInOrderWhenPassedOn) {
    ToolkitMessages messages;
    messages.Hold();
    qWarning("first");
    qCWarning(xdnd) << "second";
    EXPECT_TRUE(passedOn.empty());
    ASSERT_EQ(messages.Held().size(), 2u);
    EXPECT_EQ(messages.Held()[1].category, "qt.qpa.xdnd");
    messages.PassOnHeld();
    qWarning("third");
    EXPECT_EQ(passedOn, (std::vector<std::string>{"default: first", "qt.qpa.xdnd: second", "default: third"}));
}

// What was held where the program's own line says it instead is left
// unsaid; what comes after goes on again.
TEST_F(MessagesTest, HeldMessagesCanBeLeftUnsaid) {
    ToolkitMessages messages;
    messages.Hold();
    qWarning("the platform objects");
    messages.DropHeld();
    qWarning("later");
    EXPECT_EQ(passedOn, (std::vector<std::string>{"default: later"}));
}

// A listener that only looks (as the check of a window's objection does)
// lets every message through; one that takes a message stops it; the
// hold's listener sees it before the lasting one, and only while the hold
// lasts.
TEST_F(MessagesTest, AListenerThatOnlyLooksLetsTheMessageThrough) {
    std::vector<std::string> seen;
    ToolkitMessages messages([&](const ToolkitMessage& m) {
        seen.push_back("looking: " + m.text.toStdString());
        return false;
    });
    messages.Hold([&](const ToolkitMessage& m) {
        seen.push_back("taking: " + m.text.toStdString());
        return m.text == u"taken";
    });
    qWarning("taken");
    qCWarning(xdnd) << "kept";
    messages.PassOnHeld();
    qWarning("later");
    EXPECT_EQ(seen, (std::vector<std::string>{"taking: taken", "taking: kept", "looking: kept", "looking: later"}));
    EXPECT_EQ(passedOn, (std::vector<std::string>{"qt.qpa.xdnd: kept", "default: later"}));
}

namespace {

// Notes in `passedOn` that it is gone, as the hold of standard error at
// the toolkit's start gives standard error back.
struct GoneNote {
    ~GoneNote() { passedOn.push_back("the hold's listener is gone"); }
};

}  // namespace

// The hold's listener is let go of before what was held goes on, and when
// what was held is left unsaid.
TEST_F(MessagesTest, TheHoldsListenerGoesBeforeWhatWasHeld) {
    const struct {
        bool passOn;
        std::vector<std::string> expected;
    } cases[] = {
        {true, {"the hold's listener is gone", "default: held", "default: after"}},
        {false, {"the hold's listener is gone", "default: after"}},
    };
    ToolkitMessages messages;
    for (const auto& c : cases) {
        passedOn.clear();
        messages.Hold([note = std::make_shared<const GoneNote>()](const ToolkitMessage&) { return false; });
        qWarning("held");
        if (c.passOn) messages.PassOnHeld();
        else messages.DropHeld();
        qWarning("after");
        EXPECT_EQ(passedOn, c.expected) << (c.passOn ? "passed on" : "left unsaid");
    }
}

TEST_F(MessagesTest, ThereIsOneCaptureAtATime) {
    const ToolkitMessages messages;
    EXPECT_THROW(ToolkitMessages second, std::exception);
}

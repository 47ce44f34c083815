// The one capture of the toolkit's messages: what no listener takes goes
// on to the handler that was there before, in order, held ones included;
// a listener that only looks lets the message through.
#include "vcl/life/toolkit_start.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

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
// newest listener sees it first.
TEST_F(MessagesTest, AListenerThatOnlyLooksLetsTheMessageThrough) {
    ToolkitMessages messages;
    std::vector<std::string> seen;
    const ToolkitMessages::Listening looking(messages, [&](const ToolkitMessage& m) {
        seen.push_back("looking: " + m.text.toStdString());
        return false;
    });
    {
        const ToolkitMessages::Listening taking(messages, [&](const ToolkitMessage& m) {
            seen.push_back("taking: " + m.text.toStdString());
            return m.text == u"taken";
        });
        qWarning("taken");
        qCWarning(xdnd) << "kept";
    }
    qWarning("later");
    EXPECT_EQ(seen, (std::vector<std::string>{"taking: taken", "taking: kept", "looking: kept", "looking: later"}));
    EXPECT_EQ(passedOn, (std::vector<std::string>{"qt.qpa.xdnd: kept", "default: later"}));
}

TEST_F(MessagesTest, ThereIsOneCaptureAtATime) {
    const ToolkitMessages messages;
    EXPECT_THROW(ToolkitMessages second, std::exception);
}

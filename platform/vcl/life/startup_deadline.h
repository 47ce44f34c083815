// A bound on start-up: when the main thread has not reached an event loop
// (the main window's or an error box's) within kStartupDeadline, because it
// is stuck somewhere in the toolkit (a session bus that never answers on a
// transport that cannot be tried beforehand, a thread the toolkit could not
// start and waits for), the process says where it was stuck in one line,
// "PROGRAM: start-up did not finish within 8 s: it is stuck WHERE.", and
// ends with status 1.
//
// The end comes from a timer's signal (SIGVTALRM, which nothing else in the
// program uses), whose handler only says the line prepared beforehand and
// ends (program_line.h): no thread is needed, so it holds also when none
// can be created.
#pragma once

#include <chrono>
#include <list>
#include <string>

constexpr std::chrono::seconds kStartupDeadline{8};

class StartupDeadline {
public:
    // Arms the bound; there is one at a time. Throws Exception when it
    // cannot be armed.
    StartupDeadline();
    // Disarms it.
    ~StartupDeadline();
    StartupDeadline(const StartupDeadline&) = delete;
    StartupDeadline& operator=(const StartupDeadline&) = delete;

    // What start-up does from now on ("building the main window"), for the
    // line said when time is up.
    void Doing(const std::string& what);
    // Start-up is over: the bound stands down.
    void Reached() const;

private:
    std::list<std::string> lines_;  // each stays where it is while the handler may read it
};

// Notes what start-up does from now on in the StartupDeadline that lives,
// if one does.
void StartupDoing(const std::string& what);
// An event loop runs: the StartupDeadline that lives, if one does, stands
// down.
void StartupReached();

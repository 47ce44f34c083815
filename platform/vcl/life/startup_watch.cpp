#include "vcl/life/startup_watch.h"

#include "vcl/base/memory_left.h"
#include "vcl/base/program_line.h"
#include "vcl/base/system.h"
#include "vcl/life/lack_of_memory.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr int kTimerSignal = SIGALRM;

// Less processor time than this in a tick is waiting: a tick's own
// handling costs some tens of microseconds.
constexpr std::chrono::nanoseconds kBusy = std::chrono::milliseconds(1);
// A tick later than this after the one before was held up: the process
// was stopped or starved.
constexpr std::chrono::nanoseconds kLate = kWatchTick * 3 / 2;
constexpr int kPatientTicks = int(std::chrono::milliseconds(kStartupPatience) / kWatchTick);

// What the tick shares with the main thread: plain values only. The tick
// reads lines[stage % 2]; the next stage's line is prepared in the other.
constexpr std::size_t kLineSize = 2048;
char lines[2][kLineSize];
std::atomic<bool> watching{false};  // until an event loop is reached
std::atomic<unsigned> stage{0};     // counts the stages
clockid_t mainThreadClock{};

long long nanosecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The main thread's processor time, the time and the stage, at a tick.
struct Tick {
    long long processor;
    long long at;
    unsigned stage;
};
Tick now() { return {nanosecondsOf(mainThreadClock), nanosecondsOf(CLOCK_MONOTONIC), stage.load()}; }

// The tick's own.
Tick last{};
int idleTicks = 0;

bool onTick() {
    if (!watching.load()) return false;
    const Tick tick = now();
    const bool idle = tick.processor - last.processor < kBusy.count() && tick.at - last.at < kLate.count() &&
                      tick.stage == last.stage;
    last = tick;
    idleTicks = idle ? idleTicks + 1 : 0;
    if (idleTicks < kPatientTicks) return true;
    const std::string_view said = lines[tick.stage % 2];
    // With memory used up, what it waits for is what ran out: a library
    // that waits for a reply it never asked for, as the request could not
    // be made.
    if (MemoryUsedUp()) EndForLackOfMemory({}, said);
    EndWithLine(said);
}

}  // namespace

WatchTimer::WatchTimer(bool (*tick)()) : tick_(tick) {
    sigevent onExpiry{};
    // To the thread that makes the watch, the main thread: the toolkit's
    // own threads are left in peace.
    onExpiry.sigev_notify = SIGEV_THREAD_ID;
    onExpiry._sigev_un._tid = gettid();  // sigev_notify_thread_id
    onExpiry.sigev_signo = kTimerSignal;
    onExpiry.sigev_value.sival_ptr = this;
    if (timer_create(CLOCK_MONOTONIC, &onExpiry, &timer_) != 0)
        throw Exception(std::string("Cannot watch the program (timer): ") + std::strerror(errno));
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kTimerSignal, &action, &previous_);
}

// Off first: an expiry that came before is taken on this thread on the
// way back from that call, while the timer is still there.
WatchTimer::~WatchTimer() {
    arm(false);
    timer_delete(timer_);
    sigaction(kTimerSignal, &previous_, nullptr);
}

void WatchTimer::onSignal(int, siginfo_t* info, void*) {
    if (info->si_code != SI_TIMER) return;  // not a timer's: no watch is due
    const int saved = errno;
    auto* timer = static_cast<WatchTimer*>(info->si_value.sival_ptr);
    if (!timer->tick_()) timer->arm(false);
    errno = saved;
}

void WatchTimer::arm(bool on) noexcept {
    const timespec tick{0, on ? std::chrono::nanoseconds(kWatchTick).count() : 0};
    const itimerspec ticks{tick, tick};
    timer_settime(timer_, 0, &ticks, nullptr);
}

StartupWatch::StartupWatch() : timer_(onTick) {
    pthread_getcpuclockid(pthread_self(), &mainThreadClock);
    last = now();
    idleTicks = 0;
    watching = true;
    StartupDoing("starting");
    timer_.Start();
}

StartupWatch::~StartupWatch() { watching = false; }

void StartupDoing(const std::string& what) {
    if (!watching.load()) return;
    std::snprintf(lines[(stage.load() + 1) % 2], kLineSize, "start-up made no progress for %lld s: it is stuck %s.",
                  static_cast<long long>(kStartupPatience.count()), what.c_str());
    ++stage;
}

void StartupReached() { watching = false; }

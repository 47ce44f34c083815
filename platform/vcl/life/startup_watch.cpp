// The watch on start-up's progress.
#include "vcl/life/startup_watch.h"

#include "vcl/base/memory_left.h"
#include "vcl/base/program_line.h"
#include "vcl/life/lack_of_memory.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <string_view>

namespace {

// Less processor time than this in a tick is waiting: a tick's own
// handling costs some tens of microseconds.
constexpr std::chrono::nanoseconds kBusy = std::chrono::milliseconds(1);
// A tick later than this after the one before was held up: the process
// was stopped or starved.
constexpr std::chrono::nanoseconds kLate = kWatchTick * 3 / 2;
constexpr int kPatientTicks = int(std::chrono::milliseconds(kStartupPatience) / kWatchTick);

// What the tick shares with the main thread: plain values only. The line
// is prepared in one buffer while the tick may read the other.
constexpr std::size_t kLineSize = 2048;
char lines[2][kLineSize];
std::atomic<int> lineInUse{-1};  // -1: no watch, or an event loop is reached
std::atomic<unsigned> stage{0};  // counts the stages
clockid_t mainThreadClock{};
// The tick's own, as at the tick before.
long long processorAt = 0;
long long tickAt = 0;
unsigned stageAt = 0;
int idleTicks = 0;

long long nanosecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void noteTick() {
    processorAt = nanosecondsOf(mainThreadClock);
    tickAt = nanosecondsOf(CLOCK_MONOTONIC);
    stageAt = stage.load();
}

bool onTick() {
    const int line = lineInUse.load();
    if (line < 0) return false;
    const long long processor = nanosecondsOf(mainThreadClock), now = nanosecondsOf(CLOCK_MONOTONIC);
    const bool idle = processor - processorAt < kBusy.count() && now - tickAt < kLate.count() && stage.load() == stageAt;
    noteTick();
    idleTicks = idle ? idleTicks + 1 : 0;
    if (idleTicks < kPatientTicks) return true;
    const std::string_view said = lines[line];
    // With memory used up, what it waits for is what ran out: a library
    // that waits for a reply it never asked for, as the request could not
    // be made.
    if (MemoryUsedUp()) EndForLackOfMemory({}, said);
    EndWithLine(said);
}

}  // namespace

StartupWatch::StartupWatch() : timer_(onTick) {
    pthread_getcpuclockid(pthread_self(), &mainThreadClock);
    noteTick();
    idleTicks = 0;
    lineInUse = 0;
    StartupDoing("starting");
    timer_.Start();
}

StartupWatch::~StartupWatch() { lineInUse = -1; }

void StartupDoing(const std::string& what) {
    const int inUse = lineInUse.load();
    if (inUse < 0) return;
    std::snprintf(lines[1 - inUse], kLineSize, "start-up made no progress for %lld s: it is stuck %s.",
                  static_cast<long long>(kStartupPatience.count()), what.c_str());
    lineInUse = 1 - inUse;
    ++stage;
}

void StartupReached() { lineInUse = -1; }

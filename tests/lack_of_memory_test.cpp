// Running out of memory: which errors and toolkit messages are a lack of
// memory, and, in child processes of their own, how the watch ends a
// process that ran out and leaves every other crash as it was.
#include "vcl/base/system.h"
#include "vcl/base/memory_left.h"
#include "vcl/life/lack_of_memory.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// The address sanitizer maps memory of its own as the process goes on, and
// ends the process when it cannot: nothing can run with memory used up.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif
const char* const kNoRoomForTheSanitizer = "the address sanitizer cannot run with memory used up";

void limitAddressSpaceTo(rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

// No further mapping can be had: the limit on the address space is put
// below what the process has already.
void useUpMemory() { limitAddressSpaceTo(0); }

// The action a crash had before the watch: ends the process with status 42.
void endWith42OnCrash() {
    struct sigaction action {};
    action.sa_handler = [](int) { _exit(42); };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(signal, &action, nullptr);
}

// A page that may not be read, made while memory can still be had.
void* forbiddenPage() { return mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); }

// A real fault, not a signal sent.
void touch(void* page) { [[maybe_unused]] volatile char c = *static_cast<volatile char*>(page); }

// Calls itself until the stack is used up, long before the depth it
// would stop at.
int deeper(long depth) {
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth > (1L << 40)) return 0;
    return deeper(depth + 1) + frame[0];
}

// The process's address space, in bytes.
std::size_t addressSpace() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

// How much a new thread that allocates a little adds to the address space,
// beside its stack.
long long aThreadsAllocationAdds() {
    std::size_t stack = 0;
    pthread_attr_t defaults;
    pthread_getattr_default_np(&defaults);
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_destroy(&defaults);
    const std::size_t before = addressSpace();
    std::size_t during = 0;
    std::thread([&] {
        const auto little = std::make_unique<char[]>(64);
        during = addressSpace();
    }).join();
    return static_cast<long long>(during) - static_cast<long long>(before) - static_cast<long long>(stack);
}

const char* const kLine = "^[^ ]+: not enough memory[^\n]*\\.\n$";

}  // namespace

TEST(LackOfMemory, TellsTheErrorsThatAreALackOfMemory) {
    EXPECT_TRUE(IsLackOfMemory(std::bad_alloc()));
    EXPECT_TRUE(IsLackOfMemory(std::bad_array_new_length()));
    EXPECT_TRUE(IsLackOfMemory(EOutOfMemory("for a picture of 3 x 4 pixels")));
    EXPECT_FALSE(IsLackOfMemory(Exception("Cannot read the form.")));
    EXPECT_FALSE(IsLackOfMemory(std::runtime_error("out of memory")));
}

TEST(LackOfMemory, TellsTheToolkitsMessagesThatSayMemoryRanOut) {
    const struct {
        const char* text;
        bool lack;
    } cases[] = {
        {"failed to mmap segment from X server (12: Cannot allocate memory) for size 331616", true},
        {"/usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqgif.so: failed to map to memory: Cannot allocate memory", true},
        {"libpng warning: Out of memory", true},
        {"libpng error: IDAT: insufficient memory", true},
        {"The X11 connection broke: Out of memory (code 3)", true},
        {"The X11 connection broke (error 3). Did the X11 server die?", true},
        {"The X11 connection broke (error 1). Did the X11 server die?", false},
        {"The X11 connection broke (error 13). Did the X11 server die?", false},
        {"QStandardPaths: wrong permissions on runtime directory /tmp/x, 0755 instead of 0700", false},
        {"qt.qpa.xdnd: QXcbDrag::handleEnter - not aware of drag", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesLackOfMemory(QString::fromUtf8(c.text)), c.lack) << c.text;
}

TEST(MemoryLeft, TellsWhenAMappingIsRefused) {
    EXPECT_FALSE(MemoryLeftBelow(std::size_t(1) << 20));
    EXPECT_FALSE(MemoryUsedUp());
    EXPECT_EXIT(
        {
            useUpMemory();
            _exit(MemoryLeftBelow(4096) && MemoryUsedUp() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LackOfMemory, TheLineSaysWhatForAndTheLimit) {
    EXPECT_EXIT(
        {
            limitAddressSpaceTo(rlim_t(3) << 40);
            EndForLackOfMemory(EOutOfMemory("for a picture of 3 x 4 pixels"));
        },
        testing::ExitedWithCode(1), "^[^ ]+: not enough memory for a picture of 3 x 4 pixels \\(ulimit -v 3221225472 KiB\\)\\.\n$");
    EXPECT_EXIT(EndForLackOfMemory({}, "failed to mmap segment (12: Cannot allocate memory)."), testing::ExitedWithCode(1),
                "^[^ ]+: not enough memory: failed to mmap segment \\(12: Cannot allocate memory\\)\\.\n$");
}

// A library that crashes on an allocation it did not check.
// A thread of its own would reserve 64 MiB of the address space for its
// allocations.
TEST(LackOfMemory, UnderALimitThreadsShareOneArena) {
    EXPECT_EXIT(
        {
            limitAddressSpaceTo(addressSpace() + (std::size_t(1) << 30));
            const LackOfMemoryWatch watch;
            _exit(aThreadsAllocationAdds() < (16LL << 20) ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LackOfMemoryWatch, ACrashWithMemoryUsedUpEndsInTheLine) {
    if (kAddressSanitizer) GTEST_SKIP() << kNoRoomForTheSanitizer;
    EXPECT_EXIT(
        {
            LackOfMemoryWatch watch;
            void* page = forbiddenPage();
            useUpMemory();
            touch(page);
        },
        testing::ExitedWithCode(1), kLine);
    EXPECT_EXIT(
        {
            LackOfMemoryWatch watch;
            useUpMemory();
            abort();
        },
        testing::ExitedWithCode(1), kLine);
}

// As a library does that, failing to allocate, reports the failure with
// an allocation again, and again.
TEST(LackOfMemoryWatch, AStackUsedUpWithMemoryUsedUpEndsInTheLine) {
    if (kAddressSanitizer) GTEST_SKIP() << kNoRoomForTheSanitizer;
    EXPECT_EXIT(
        {
            LackOfMemoryWatch watch;
            useUpMemory();
            deeper(0);
        },
        testing::ExitedWithCode(1), kLine);
}

TEST(LackOfMemoryWatch, ACrashWithMemoryToSpareGoesToTheActionBefore) {
    EXPECT_EXIT(
        {
            endWith42OnCrash();
            LackOfMemoryWatch watch;
            touch(forbiddenPage());
        },
        testing::ExitedWithCode(42), "");
    EXPECT_EXIT(
        {
            endWith42OnCrash();
            LackOfMemoryWatch watch;
            abort();
        },
        testing::ExitedWithCode(42), "");
}

TEST(LackOfMemoryWatch, ALackOfMemoryNoThreadCaughtEndsInTheLine) {
    EXPECT_EXIT(
        {
            LackOfMemoryWatch watch;
            std::thread([] { throw std::bad_alloc(); }).join();
        },
        testing::ExitedWithCode(1), kLine);
    EXPECT_EXIT(
        {
            endWith42OnCrash();
            LackOfMemoryWatch watch;
            std::thread([] { throw std::runtime_error("something else"); }).join();
        },
        testing::ExitedWithCode(42), "something else");
}

TEST(LackOfMemoryWatch, GivesBackWhatItFound) {
    struct sigaction original[3];
    for (int i = 0; const int signal : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(signal, nullptr, &original[i++]);
    endWith42OnCrash();
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    const std::terminate_handler terminateBefore = std::get_terminate();
    {
        LackOfMemoryWatch watch;
        EXPECT_THROW(LackOfMemoryWatch(), Exception) << "one at a time";
    }
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(std::get_terminate(), terminateBefore);
    for (int i = 0; const int signal : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(signal, &original[i++], nullptr);
}

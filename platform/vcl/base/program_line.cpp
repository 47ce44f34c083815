/*
 * Puts each line together in a stack buffer and hands it to write() on a descriptor kept in an
 * atomic. While a HeldStandardError is in force, standard error leads to a memory file and the
 * atomic names a duplicate of the old descriptor, so the program's lines still come out at once
 * while other output is collected. Its destructor undoes both and then copies the collected text
 * out.
 */
#include "vcl/base/program_line.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

// Where the lines go; signal handlers read it.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> lineDescriptor{STDERR_FILENO};

void writeAll(int descriptor, std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t n = write(descriptor, text.data(), text.size());
        // A signal that came before any byte was written is no failure, so the same text is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        // write() may take only a part: of 100 bytes with 60 taken, the last 40 go in the next
        // round.
        text.remove_prefix(std::size_t(n));
    }
}

}  // namespace

std::string_view ProgramName() { return PROGRAM_NAME; }

// One write where the line fits the buffer, so that lines of two
// processes sharing a terminal do not mix.
void SayLine(std::initializer_list<std::string_view> parts) noexcept {
    const int descriptor = lineDescriptor.load();
    char buffer[4096];
    std::size_t used = 0;
    const auto put = [&](std::string_view text) {
        while (!text.empty()) {
            // The buffer is emptied only when more text is waiting, so a line of exactly 4096
            // bytes still goes out in one write.
            if (used == sizeof buffer) {
                writeAll(descriptor, {buffer, used});
                used = 0;
            }
            const std::size_t n = text.copy(buffer + used, sizeof buffer - used);
            used += n;
            text.remove_prefix(n);
        }
    };
    put(ProgramName());
    put(": ");
    for (const std::string_view part : parts) put(part);
    put("\n");
    writeAll(descriptor, {buffer, used});
}

void EndWithLine(std::initializer_list<std::string_view> parts) noexcept {
    SayLine(parts);
    // Runs no destructors and no atexit handlers, so it works where unwinding cannot.
    _exit(kFailedStatus);
}

HeldStandardError::HeldStandardError() : saved_(dup(STDERR_FILENO)), file_(memfd_create("standard error", MFD_CLOEXEC)) {
    // linesBefore_ stays -1 unless each step succeeded, and the destructor then has nothing to put
    // back.
    if (saved_ >= 0 && file_ >= 0 && dup2(file_, STDERR_FILENO) >= 0) linesBefore_ = lineDescriptor.exchange(saved_);
}

HeldStandardError::~HeldStandardError() {
    if (linesBefore_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        // The lines must leave saved_ before it is closed below.
        lineDescriptor = linesBefore_;
        writeAll(STDERR_FILENO, Text());
    }
    if (saved_ >= 0) close(saved_);
    if (file_ >= 0) close(file_);
}

// Read where it was written, leaving standard error's offset as it is.
std::string HeldStandardError::Text() const {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    for (off_t at = 0; file_ >= 0 && (n = pread(file_, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, std::size_t(n));
    return text;
}

std::string DescribedVariable(const char* name) {
    const char* value = std::getenv(name);
    return std::string(name) + (value && *value ? "=\"" + std::string(value) + "\"" : " is not set");
}

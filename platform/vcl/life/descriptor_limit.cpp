/*
 * Counts the descriptors already open under the soft limit and reports when too few are left.
 */
#include "vcl/life/descriptor_limit.h"

#include <fcntl.h>
#include <sys/resource.h>

namespace {

// Limits this high leave room enough whatever is open.
constexpr rlim_t kAmpleLimit = 4 * kLeastFreeDescriptors;

// Makes one system call a number, so the caller first rules out limits of 128 and more.
int openBelow(rlim_t limit) {
    int open = 0;
    for (rlim_t fd = 0; fd < limit; ++fd)
        if (fcntl(int(fd), F_GETFD) != -1) ++open;
    return open;
}

}  // namespace

std::string DescriptorLimitProblem() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kAmpleLimit)
        return {};
    const int open = openBelow(limit.rlim_cur);
    // A limit of 40 with 8 open leaves 32 and passes; with 9 open it does not.
    if (int(limit.rlim_cur) - open >= kLeastFreeDescriptors) return {};
    return "too few file descriptors: the limit is " + std::to_string(limit.rlim_cur) + " (ulimit -n) and " +
           std::to_string(open) + " are open; at least " + std::to_string(kLeastFreeDescriptors) +
           " free ones are needed.";
}

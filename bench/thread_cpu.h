// The CPU time the calling thread has used, for benchmarks that time a step or a wake-up of their own.
#pragma once

#include <ctime>

namespace zorvbench {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace zorvbench

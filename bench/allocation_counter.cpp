#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
thread_local bool uncounted = false;

} // namespace

namespace zorvbench {

long Allocations() {
    return allocations.load();
}

Uncounted::Uncounted() {
    uncounted = true;
}

Uncounted::~Uncounted() {
    uncounted = false;
}

} // namespace zorvbench

// The replacements pair with each other: GCC cannot see that free below frees what malloc gave.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (!uncounted)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop

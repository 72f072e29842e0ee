// Counts the program's heap allocations (operator new is replaced for the whole benchmark program), so
// a benchmark can report how many a step made. Allocations inside an Uncounted scope are left out.
#pragma once

namespace zorvbench {

// Allocations counted so far, on every thread.
long Allocations();

// While one lives, this thread's allocations are not counted.
class Uncounted {
public:
    Uncounted();
    ~Uncounted();
    Uncounted(const Uncounted&) = delete;
    Uncounted& operator=(const Uncounted&) = delete;
};

} // namespace zorvbench

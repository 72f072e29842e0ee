/*
 * Adds to and removes from a ring in which position i counts from head_ and Slot wraps it into the
 * storage. Slot divides by the storage size, so nothing may be indexed before the first push_back
 * has made room. Neither method locks; callers must serialise access.
 */
#include "platform/win/posted_queue.h"

#include <algorithm>
#include <utility>

namespace win::detail {

namespace {

constexpr std::size_t kInitialRoom = 16;

} // namespace

void PostedQueue::push_back(PostedEntry entry) {
    if (count_ == slots_.size()) {
        // Entries move over in queue order, which unwraps the ring, so head_ can return to 0.
        std::vector<PostedEntry> grown(std::max(kInitialRoom, 2 * slots_.size()));
        for (std::size_t i = 0; i < count_; ++i)
            grown[i] = std::move((*this)[i]);
        slots_ = std::move(grown);
        head_ = 0;
    }
    slots_[Slot(count_)] = std::move(entry);
    ++count_;
}

PostedEntry PostedQueue::Take(std::size_t i) {
    PostedEntry taken = std::move((*this)[i]);
    // Whichever side of the gap is shorter closes it.
    if (i < count_ / 2) {
        // With 10 entries, taking i = 2 moves two entries up, while i = 7 moves two down.
        for (std::size_t j = i; j > 0; --j)
            (*this)[j] = std::move((*this)[j - 1]);
        // Overwriting the vacated slot releases whatever its task still held.
        slots_[head_] = PostedEntry{};
        head_ = Slot(1);
    } else {
        for (std::size_t j = i; j + 1 < count_; ++j)
            (*this)[j] = std::move((*this)[j + 1]);
        (*this)[count_ - 1] = PostedEntry{};
    }
    --count_;
    return taken;
}

} // namespace win::detail

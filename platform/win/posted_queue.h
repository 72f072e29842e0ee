// Internal: the posted entries of one thread's queue, oldest first. A ring over storage that only
// grows: posting and taking the oldest move no other entry and, once the queue has held as many
// entries at once, allocate nothing (a meter window's queue sees dozens of posts a second for days).
// A filtered fetch may take an entry from the middle; the others keep their order.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/win/types.h"

namespace win::detail {

// A posted entry: a message, or a task that the queue's thread runs when it reaches it.
struct PostedEntry {
    MSG msg;
    std::function<void()> task;
};

class PostedQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    // 0: the oldest.
    PostedEntry& operator[](std::size_t i) { return slots_[Slot(i)]; }
    void push_back(PostedEntry entry);
    // Takes the i-th entry out; the room it leaves holds nothing of it.
    PostedEntry Take(std::size_t i);

private:
    std::size_t Slot(std::size_t i) const { return (head_ + i) % slots_.size(); }

    std::vector<PostedEntry> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace win::detail

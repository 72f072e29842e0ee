/*
 * Tests the queue behind posted messages, mainly where its storage wraps around, grows or loses an
 * entry from the middle. Numbers carried in wParam identify the entries, so draining the queue
 * from the front gives an order that can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/posted_queue.h"

using win::detail::PostedQueue;

namespace {

void Post(PostedQueue& queue, int n) {
    win::MSG msg{};
    msg.wParam = win::WPARAM(n);
    queue.push_back({msg, nullptr});
}

std::vector<int> Drain(PostedQueue& queue) {
    std::vector<int> order;
    while (!queue.empty())
        order.push_back(int(queue.Take(0).msg.wParam));
    return order;
}

// A queue holding 0 .. count-1, whose oldest entries do not sit at the start of its storage.
PostedQueue WrappedQueue(int count) {
    // The filler entries carry -1, a number no expected order contains, so one that wrongly
    // survived would show.
    PostedQueue queue;
    for (int n = 0; n < 12; ++n)
        Post(queue, -1);
    for (int n = 0; n < 12; ++n)
        queue.Take(0);
    for (int n = 0; n < count; ++n)
        Post(queue, n);
    return queue;
}

} // namespace

TEST(PostedQueue, KeepsOrderWhileItWrapsAndGrows) {
    PostedQueue queue = WrappedQueue(10);
    for (int n = 10; n < 50; ++n)
        Post(queue, n);
    std::vector<int> expected;
    for (int n = 0; n < 50; ++n)
        expected.push_back(n);
    EXPECT_EQ(Drain(queue), expected);
}

TEST(PostedQueue, TakingFromTheMiddleKeepsTheOthersInOrder) {
    // Covers both ends and places on either side of the middle. Posting 10 afterwards checks that
    // the end of the queue is still right after the gap was closed.
    for (int taken : {0, 1, 4, 5, 8, 9}) {
        PostedQueue queue = WrappedQueue(10);
        EXPECT_EQ(int(queue.Take(std::size_t(taken)).msg.wParam), taken);
        EXPECT_EQ(queue.size(), 9u);
        std::vector<int> expected;
        for (int n = 0; n < 10; ++n)
            if (n != taken)
                expected.push_back(n);
        Post(queue, 10);
        expected.push_back(10);
        EXPECT_EQ(Drain(queue), expected) << "taking entry " << taken;
    }
}

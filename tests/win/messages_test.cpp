/*
 * Exercises the message queue of a thread: posting, sending across threads, tasks, nested loops,
 * quitting and broadcasting. Handlers run on the thread that owns the window, and only while that
 * thread peeks, gets or pumps messages. The tests therefore drive the queue by hand and use other
 * threads merely as senders. The last test covers handles and arguments that have to be refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "platform/win/messages.h"
#include "platform/win/window_timers.h"
#include "platform/win/windows.h"
#include "tests/win/test_window.h"

using namespace win;

TEST(Messages, PostedFromManyThreadsAllArriveInOrderPerSender) {
    zorvtest::TestWindow window;
    constexpr int kThreads = 4, kPerThread = 2000;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                ASSERT_TRUE(PostMessageA(window.hwnd(), WM_USER + 1, WPARAM(t), LPARAM(i)));
        });
    // Once the senders are joined every message is already queued, so an empty queue in the loop
    // below means the end and not a pause.
    for (auto& s : senders)
        s.join();
    // The next lParam expected from each sender. A new entry starts at 0, which matches the first
    // i, and each received message moves it on by one. Order between different senders is left
    // open.
    std::map<WPARAM, LPARAM> next;
    MSG msg;
    int received = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ASSERT_EQ(msg.message, WM_USER + 1u);
        EXPECT_EQ(msg.lParam, next[msg.wParam]++) << "sender " << msg.wParam;
        ++received;
    }
    EXPECT_EQ(received, kThreads * kPerThread);
}

TEST(Messages, AreNeverCoalesced) {
    zorvtest::TestWindow window;
    // Same window, message and parameters three times: a queue that merged equal entries would
    // count fewer than 3.
    for (int i = 0; i < 3; ++i)
        PostMessageA(window.hwnd(), WM_USER + 1, 7, 7);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_USER + 1), 3);
}

TEST(Messages, ModalLoopInsideAHandlerKeepsDispatching) {
    zorvtest::TestWindow window;
    // The handler of WM_USER+1 runs a nested loop until WM_USER+3 arrives; WM_USER+2 posted before it
    // must be dispatched inside that loop.
    bool nestedDone = false;
    window.OnMessage(WM_USER + 1, [&](WPARAM, LPARAM) {
        PostMessageA(window.hwnd(), WM_USER + 2, 0, 0);
        PostMessageA(window.hwnd(), WM_USER + 3, 0, 0);
        MSG msg;
        // The comparison with 0 also leaves the loop on WM_QUIT, which returns 0, and on an error,
        // which returns -1.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageA(&msg);
            // Checked after dispatching, so WM_USER+3 is also delivered to the window before the
            // nested loop ends.
            if (msg.message == WM_USER + 3)
                break;
        }
        // The count is taken inside the handler. Taken after the outer pump, it could not tell
        // which loop dispatched WM_USER+2.
        nestedDone = window.Count(WM_USER + 2) == 1;
        return LRESULT(0);
    });
    PostMessageA(window.hwnd(), WM_USER + 1, 0, 0);
    window.PumpUntilIdle();
    EXPECT_TRUE(nestedDone);
}

TEST(Messages, SendFromAnotherThreadRunsOnTheWindowsThread) {
    zorvtest::TestWindow window;
    DWORD handlerThread = 0;
    window.OnMessage(WM_USER + 5, [&](WPARAM w, LPARAM) {
        handlerThread = GetCurrentThreadId();
        return LRESULT(w * 2);
    });
    std::atomic<LRESULT> result{0};
    std::thread sender([&] { result = SendMessageA(window.hwnd(), WM_USER + 5, 21, 0); });
    // The sender blocks until this thread has run the handler, so joining it right away would
    // deadlock. Zero can stand for "no answer yet" because the real answer is 21 * 2 = 42.
    while (result == 0) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); // serves sent messages
        std::this_thread::yield();
    }
    sender.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(handlerThread, GetCurrentThreadId());
}

TEST(Messages, TasksRunInOrderWithPostedMessages) {
    zorvtest::TestWindow window;
    std::vector<std::string> order;
    window.OnMessage(WM_USER + 1, [&](WPARAM, LPARAM) {
        order.push_back("message");
        return LRESULT(0);
    });
    PostMessageA(window.hwnd(), WM_USER + 1, 0, 0);
    // The helper thread is joined before the next post, which fixes the order of arrival as
    // message, task, message.
    std::thread([&] { PostThreadTask(window.thread(), [&] { order.push_back("task"); }); }).join();
    PostMessageA(window.hwnd(), WM_USER + 1, 0, 0);
    window.PumpUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"message", "task", "message"}));
}

TEST(Messages, QuitEndsGetMessage) {
    PostQuitMessage(3);
    MSG msg;
    // WM_QUIT makes GetMessageA return FALSE while still filling in the message, with the exit
    // code 3 in wParam.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(Messages, BroadcastCollectsEveryTopLevelAnswer) {
    zorvtest::TestWindow first, second;
    first.OnMessage(WM_QUERYENDSESSION, [](WPARAM, LPARAM) { return LRESULT(1); });
    second.OnMessage(WM_QUERYENDSESSION, [](WPARAM, LPARAM) { return LRESULT(0); });
    auto answers = BroadcastToTopLevelWindows(WM_QUERYENDSESSION, 0, 0);
    // Answers are looked up by window handle, so the test depends neither on their order nor on
    // how many top-level windows exist.
    std::map<std::uint32_t, LRESULT> byWindow;
    for (auto [hwnd, result] : answers)
        byWindow[hwnd.value] = result;
    EXPECT_EQ(byWindow.at(first.hwnd().value), 1);
    EXPECT_EQ(byWindow.at(second.hwnd().value), 0);
}

TEST(Messages, BadHandlesAndArgumentsFailCleanly) {
    zorvtest::TestWindow window;
    HWND stale = window.hwnd();
    window.Destroy();
    EXPECT_FALSE(PostMessageA(stale, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(stale, WM_USER, 0, 0), 0);
    EXPECT_FALSE(IsWindow(stale));
    zorvtest::TestWindow live;
    // An arbitrary value, a value close to a live handle and a small one: being near a real handle
    // must not be enough to be accepted.
    for (HWND foreign : {HWND{0x12345678u}, HWND{live.hwnd().value + 2}, HWND{0x10u}})
        EXPECT_FALSE(PostMessageA(foreign, WM_USER, 0, 0)) << foreign.value;
    MSG msg;
    // Errors give -1, which differs from the 0 of WM_QUIT. A loop that tests only for non-zero
    // would keep running on it.
    EXPECT_EQ(GetMessageA(&msg, stale, 0, 0), -1);
    EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
    EXPECT_FALSE(PostThreadMessageA(0xFFFFFF, WM_USER, 0, 0));
    EXPECT_EQ(SetTimer(stale, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(nullptr, 999999));
}

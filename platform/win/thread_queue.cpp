// The registry of the GUI threads' message queues, and the threads' identifiers.
#include "platform/win/thread_queue.h"

#include <atomic>
#include <map>

#include "platform/win/clock.h"
#include "platform/win/messages.h"

namespace win {

namespace detail {

namespace {

// Never destroyed, like the clock's subscribers: queues may outlive static destruction.
std::mutex& QueuesMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<DWORD, std::weak_ptr<ThreadQueue>>& Queues() {
    static auto* queues = new std::map<DWORD, std::weak_ptr<ThreadQueue>>;
    return *queues;
}

std::function<void()>& QueueEndObserver() {
    static auto* observer = new std::function<void()>;
    return *observer;
}

std::atomic<DWORD> nextThreadId{1};

} // namespace

ThreadQueue::ThreadQueue(DWORD id) : threadId(id) {
    clock::Subscribe(mutex, wake);
}

ThreadQueue::~ThreadQueue() {
    clock::Unsubscribe(mutex, wake);
    std::function<void()> observer;
    {
        std::lock_guard lock(QueuesMutex());
        Queues().erase(threadId);
        observer = QueueEndObserver();
    }
    if (observer)
        observer();
}

void SetQueueEndObserver(std::function<void()> observer) {
    std::lock_guard lock(QueuesMutex());
    QueueEndObserver() = std::move(observer);
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
    thread_local std::shared_ptr<ThreadQueue> queue = [] {
        auto q = std::make_shared<ThreadQueue>(GetCurrentThreadId());
        std::lock_guard lock(QueuesMutex());
        Queues()[q->threadId] = q;
        return q;
    }();
    return queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
    std::lock_guard lock(QueuesMutex());
    auto it = Queues().find(threadId);
    return it == Queues().end() ? nullptr : it->second.lock();
}

std::shared_ptr<ThreadQueue> QueueOfCurrentThread() {
    return QueueOfThread(GetCurrentThreadId());
}

} // namespace detail

// Declared with the other message functions (messages.h); the identifiers number the threads that ask.
DWORD GetCurrentThreadId() {
    thread_local DWORD id = detail::nextThreadId.fetch_add(1);
    return id;
}

} // namespace win

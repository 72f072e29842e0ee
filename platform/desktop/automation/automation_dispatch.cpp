/*
 * Bridges connection threads, which may block, and the GUI thread, which runs the handler. Most
 * commands travel as a posted task whose answer comes back through a shared Pending, while idle
 * and advance are worked out on the connection thread by watching the GUI thread. Each wait also
 * checks the stopping flag, so a server that is ending can join its connection threads.
 */
#include "platform/desktop/automation/automation_dispatch.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/desktop/automation/automation_server.h"
#include "platform/desktop/automation/request_error.h"
#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"

namespace desktop {

namespace {

// Shared by the waiting thread and the posted task, so it lives until both let go: a wait given up
// on stopping leaves a task that may still write its answer here. The mutex guards finished and
// answer.
struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    nlohmann::json answer;
};

// Turns exceptions into error answers, so that they neither escape into the GUI thread's message
// loop nor leave the waiting thread without an answer.
GuiAnswer Guarded(const std::function<GuiAnswer()>& fn) {
    try {
        return fn();
    } catch (const RequestError& e) {
        return {ErrorAnswer(e.what()), {}};
    } catch (const nlohmann::json::exception& e) {
        return {ErrorAnswer(std::string("bad request: ") + e.what()), {}};
    } catch (const std::exception& e) {
        return {ErrorAnswer(e.what()), {}};
    }
}

} // namespace

AutomationDispatcher::AutomationDispatcher(win::DWORD guiThread, GuiHandler onGui)
    : gui_(guiThread), onGui_(std::move(onGui)) {}

std::optional<GuiAnswer> AutomationDispatcher::RunOnGui(std::function<GuiAnswer()> fn,
                                                        const std::atomic<bool>& stopping) {
    auto pending = std::make_shared<Pending>();
    bool posted = win::PostThreadTask(gui_, [pending, fn = std::move(fn)] {
        GuiAnswer result = Guarded(fn);
        {
            std::lock_guard lock(pending->mutex);
            pending->answer = std::move(result.answer);
            pending->finished = true;
        }
        pending->done.notify_all();
        // Runs last, with the answer handed over and the mutex released, so a modal loop in here
        // does not hold up the connection thread.
        if (result.after)
            result.after();
    });
    if (!posted)
        return GuiAnswer{ErrorAnswer("the program's GUI thread does not take requests"), {}};
    std::unique_lock lock(pending->mutex);
    while (!pending->finished) {
        if (stopping)
            return std::nullopt;
        // Setting stopping does not signal done, so the wait wakes at least about every 100 ms to
        // look at the flag.
        pending->done.wait_for(lock, std::chrono::milliseconds(100));
    }
    // The second member stays empty because the follow-up work belongs to the task on the GUI
    // thread.
    return GuiAnswer{std::move(pending->answer), {}};
}

nlohmann::json AutomationDispatcher::Handle(const nlohmann::json& request,
                                            const std::atomic<bool>& stopping) {
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string())
        return ErrorAnswer("a request needs \"cmd\", a string");
    if (*cmd == "idle")
        return WaitIdle(stopping);
    if (*cmd == "advance")
        return Advance(request, stopping);
    // The request is captured by copy, since the task can outlast this call when the server stops.
    auto result = RunOnGui([this, request] { return onGui_(request); }, stopping);
    return result ? result->answer : ErrorAnswer("the program is ending");
}

nlohmann::json AutomationDispatcher::WaitIdle(const std::atomic<bool>& stopping) {
    for (auto end = std::chrono::steady_clock::now() + kIdleLimit; std::chrono::steady_clock::now() < end;) {
        if (stopping)
            return ErrorAnswer("the program is ending");
        if (win::ThreadIsIdle(gui_))
            return nlohmann::json{{"ok", true}};
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return ErrorAnswer("the program did not become idle");
}

nlohmann::json AutomationDispatcher::Advance(const nlohmann::json& request,
                                             const std::atomic<bool>& stopping) {
    if (!win::clock::IsManual())
        return ErrorAnswer("advance needs the manual clock (ZORV_CLOCK=manual)");
    auto ms = request.find("ms");
    // The type is checked before get, and negative numbers are refused before the conversion to
    // unsigned below, where -1 would become an enormous step. Zero passes and just waits for idle.
    if (ms == request.end() || !ms->is_number_integer() || ms->get<long long>() < 0)
        return ErrorAnswer("advance needs \"ms\", a whole number of milliseconds, 0 or more");
    win::AdvanceManualClock(ms->get<std::uint64_t>());
    // Waiting here means the answer comes after the GUI thread has handled what the new time set
    // off.
    return WaitIdle(stopping);
}

} // namespace desktop

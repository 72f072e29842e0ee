// Carries automation requests from the socket's threads to the GUI thread and back. A request is
// handed over with win::PostThreadTask, so it is served between messages and inside modal loops alike,
// and the connection's thread waits for the answer. `idle` and `advance` are answered here: idle once
// the GUI thread waits for its next message with nothing left to handle, advance after moving the
// manual clock and then as idle.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/win/types.h"

namespace desktop {

// An answer made on the GUI thread, and what to do once it is on its way: program code that may run
// a modal loop (a system-menu choice opening a dialog) goes there, so that the answer is not held up.
struct GuiAnswer {
    nlohmann::json answer;
    std::function<void()> after;
};

using GuiHandler = std::function<GuiAnswer(const nlohmann::json& request)>;

class AutomationDispatcher {
public:
    // How long "idle" waits for a program that stays busy.
    static constexpr std::chrono::seconds kIdleLimit{100};

    AutomationDispatcher(win::DWORD guiThread, GuiHandler onGui);

    // The server's handler: runs on a connection thread.
    nlohmann::json Handle(const nlohmann::json& request, const std::atomic<bool>& stopping);

private:
    // Runs fn on the GUI thread and waits for it; nothing when the server stops first.
    std::optional<GuiAnswer> RunOnGui(std::function<GuiAnswer()> fn, const std::atomic<bool>& stopping);
    nlohmann::json WaitIdle(const std::atomic<bool>& stopping);
    nlohmann::json Advance(const nlohmann::json& request, const std::atomic<bool>& stopping);

    win::DWORD gui_;
    GuiHandler onGui_;
};

} // namespace desktop

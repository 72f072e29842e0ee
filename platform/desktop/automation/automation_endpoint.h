// The automation socket of the running screen, run/<program>.sock: requests reach the screen on its
// GUI thread. Made after Screen::Start, on the GUI thread, and ended before Screen::Stop.
#pragma once

#include <filesystem>

#include "platform/desktop/automation/automation_dispatch.h"
#include "platform/desktop/automation/automation_server.h"

namespace desktop {

class AutomationEndpoint {
public:
    // Throws std::runtime_error without a running screen, std::system_error when it cannot listen.
    AutomationEndpoint();
    AutomationEndpoint(const AutomationEndpoint&) = delete;
    AutomationEndpoint& operator=(const AutomationEndpoint&) = delete;

    const std::filesystem::path& socketPath() const { return server_.path(); }

private:
    AutomationDispatcher dispatcher_;
    AutomationServer server_; // ends before the dispatcher it hands requests to
};

} // namespace desktop

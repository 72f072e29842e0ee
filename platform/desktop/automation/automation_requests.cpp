/*
 * Finds the handler for a request's "cmd" in one table joined from the three request groups, built
 * on the first call and kept.
 */
#include "platform/desktop/automation/automation_requests.h"

#include "platform/desktop/automation/automation_server.h"

namespace desktop {

GuiAnswer HandleGuiRequest(Screen& screen, const nlohmann::json& request) {
    static const auto table = [] {
        std::vector<RequestEntry> all;
        for (auto group : {InputRequests, SystemRequests, ViewRequests})
            for (const auto& entry : group())
                all.push_back(entry);
        return all;
    }();
    const std::string cmd = request.at("cmd").get<std::string>();
    // The first match wins, so a name present in two groups is served by the earlier group.
    for (const auto& entry : table)
        if (cmd == entry.cmd)
            return entry.fn(screen, request);
    return {ErrorAnswer("unknown command \"" + cmd + "\""), {}};
}

} // namespace desktop

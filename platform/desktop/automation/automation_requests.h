// The automation requests served on the GUI thread (all but idle and advance), by their "cmd".
#pragma once

#include <nlohmann/json.hpp>

#include "platform/desktop/automation/automation_dispatch.h"

namespace desktop {

class Screen;

GuiAnswer HandleGuiRequest(Screen& screen, const nlohmann::json& request);

// The groups of requests, each in its own file.
using RequestFn = GuiAnswer (*)(Screen& screen, const nlohmann::json& request);
struct RequestEntry {
    const char* cmd;
    RequestFn fn;
};
// click, dblclick, mouse, key, close, sysmenu, syscommand
std::vector<RequestEntry> InputRequests();
// msgboxes, answer, tray, tray_mouse, broadcast
std::vector<RequestEntry> SystemRequests();
// windows, screenshot
std::vector<RequestEntry> ViewRequests();

} // namespace desktop

// Reading a request's arguments; a missing or wrong one raises RequestError with what was expected.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/desktop/paint/geometry.h"
#include "platform/desktop/automation/request_error.h"
#include "platform/win/types.h"

namespace desktop {

class Screen;

std::string StringArg(const nlohmann::json& request, const char* key);
std::optional<std::string> OptionalStringArg(const nlohmann::json& request, const char* key);
long long IntArg(const nlohmann::json& request, const char* key);
// "x" and "y", on the screen.
Point ScreenPointArg(Screen& screen, const nlohmann::json& request);
// "window": a window's hwnd (a number), or its name, caption or class name.
win::HWND WindowArg(Screen& screen, const nlohmann::json& request);

inline nlohmann::json OkAnswer() {
    return nlohmann::json{{"ok", true}};
}

} // namespace desktop

/*
 * Turns the fields of a JSON request into checked C++ values, and raises RequestError with wording
 * meant for the requester when a field is missing, of the wrong type or out of range. The string
 * and integer readers are the base. The point reader adds the screen bounds, and the window reader
 * matches against the current top-level windows. Nothing here changes the screen or a window, so a
 * handler that reads its arguments first can fail without side effects.
 */
#include "platform/desktop/automation/request_args.h"

#include "platform/desktop/screen/screen.h"
#include "platform/win/windows.h"

namespace desktop {

std::string StringArg(const nlohmann::json& request, const char* key) {
    // find gives end() for a request that is not a JSON object too, so such a request ends in the
    // same error as a missing key.
    auto it = request.find(key);
    if (it == request.end() || !it->is_string())
        throw RequestError(std::string("\"") + key + "\" is needed, a string");
    return it->get<std::string>();
}

// Only an absent key counts as "not given". A key that is present with another type, null
// included, still throws through StringArg.
std::optional<std::string> OptionalStringArg(const nlohmann::json& request, const char* key) {
    if (!request.contains(key))
        return std::nullopt;
    return StringArg(request, key);
}

long long IntArg(const nlohmann::json& request, const char* key) {
    auto it = request.find(key);
    // The JSON type decides, not the value: 5 passes, 5.0 is a floating-point number and is
    // refused.
    if (it == request.end() || !it->is_number_integer())
        throw RequestError(std::string("\"") + key + "\" is needed, a whole number");
    return it->get<long long>();
}

Point ScreenPointArg(Screen& screen, const nlohmann::json& request) {
    long long x = IntArg(request, "x"), y = IntArg(request, "y");
    const Scene& scene = screen.compositor().scene();
    // The test runs on the long long values, before the narrowing to int below, so a huge number
    // cannot wrap into range. On a screen 800 wide, x = 799 passes and 800 is refused.
    if (x < 0 || y < 0 || x >= scene.width || y >= scene.height)
        throw RequestError("coordinates off the screen (" + std::to_string(x) + ", " + std::to_string(y) +
                           "); it is " + std::to_string(scene.width) + " x " + std::to_string(scene.height));
    return Point{int(x), int(y)};
}

win::HWND WindowArg(Screen& screen, const nlohmann::json& request) {
    auto it = request.find("window");
    if (it == request.end())
        throw RequestError("\"window\" is needed: a window's name, caption, class or hwnd");
    auto windows = win::TopLevelWindows();
    // A number must equal the handle of a current top-level window, so a stale handle or that of a
    // child control is an error. A string of digits is not taken as a handle: it goes through the
    // name search below.
    if (it->is_number_integer()) {
        win::HWND hwnd{it->get<std::uint32_t>()};
        for (win::HWND each : windows)
            if (each == hwnd)
                return hwnd;
        throw RequestError("no window with hwnd " + it->dump());
    }
    if (!it->is_string())
        throw RequestError("\"window\" is a window's name, caption, class or hwnd");
    std::string name = it->get<std::string>();
    // Names first, then captions, then classes: a form's name is what tests know it by.
    for (int pass = 0; pass < 3; ++pass)
        for (win::HWND hwnd : windows) {
            std::string candidate;
            if (pass == 0) {
                candidate = screen.content().Name(hwnd);
            } else if (pass == 1) {
                char text[512];
                // The max keeps a negative count from turning into an enormous size_t.
                candidate.assign(text, size_t(std::max(0, win::GetWindowTextA(hwnd, text, sizeof text))));
            } else {
                char cls[256];
                candidate.assign(cls, size_t(std::max(0, win::GetClassNameA(hwnd, cls, sizeof cls))));
            }
            // The match is exact and case-sensitive. A window without a name or caption is passed
            // over, so an empty string finds nothing. Each pass covers all windows before the next
            // starts: a window named "Main" wins over an earlier one that merely has the caption
            // "Main".
            if (!candidate.empty() && candidate == name)
                return hwnd;
        }
    throw RequestError("no window named \"" + name + "\"");
}

} // namespace desktop

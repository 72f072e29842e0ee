// Mouse, keys, close boxes and system menus: the same path as a person's input.
#include "platform/desktop/automation/automation_requests.h"
#include "platform/desktop/automation/request_args.h"
#include "platform/desktop/screen/screen.h"
#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

// Left is the default only when "button" is absent; another string, such as "middle", is an error.
MouseButton ButtonArg(const nlohmann::json& request) {
    auto button = OptionalStringArg(request, "button").value_or("left");
    if (button == "left")
        return MouseButton::Left;
    if (button == "right")
        return MouseButton::Right;
    throw RequestError("\"button\" is \"left\" or \"right\"");
}

// The point of a click: "x" and "y", or the centre of "control" on "window".
Point ClickPoint(Screen& screen, const nlohmann::json& request) {
    // "control" takes precedence: when it is present, "x" and "y" are not read and "window"
    // becomes necessary. Without it, "window" is ignored.
    if (!request.contains("control"))
        return ScreenPointArg(screen, request);
    win::HWND hwnd = WindowArg(screen, request);
    std::string name = StringArg(request, "control");
    auto rect = screen.content().ControlRect(hwnd, name);
    if (!rect)
        throw RequestError("no control \"" + name + "\" showing on that window");
    Point at = rect->Center();
    const Scene& scene = screen.compositor().scene();
    // ScreenPointArg checks only coordinates given in the request, so a computed centre needs its
    // own check. A control at x = -30 with width 40 has its centre at -10 and is refused, although
    // part of it is on the screen.
    if (at.x < 0 || at.y < 0 || at.x >= scene.width || at.y >= scene.height)
        throw RequestError("control \"" + name + "\" lies off the screen");
    return at;
}

// Point and button are both read before the first event goes out, so a bad request never leaves a
// button pressed.
GuiAnswer Click(Screen& screen, const nlohmann::json& request) {
    Point at = ClickPoint(screen, request);
    MouseButton button = ButtonArg(request);
    screen.input().MouseDown(at, button);
    screen.input().MouseUp(at, button);
    screen.Changed();
    return {OkAnswer(), {}};
}

GuiAnswer DoubleClick(Screen& screen, const nlohmann::json& request) {
    Point at = ClickPoint(screen, request);
    MouseButton button = ButtonArg(request);
    ScreenInput& input = screen.input();
    input.MouseDown(at, button);
    input.MouseUp(at, button);
    // The second press goes out as a double click in place of a plain press, the order in which
    // Windows reports one: down, up, double click, up. The last release is needed to end that
    // second press.
    input.DoubleClick(at, button);
    input.MouseUp(at, button);
    screen.Changed();
    return {OkAnswer(), {}};
}

// Sends a single step, so a drag takes several requests: "down", some "move", then "up". The
// caller has to send the "up" itself. "button" is checked for a "move" too, though the move does
// not use it.
GuiAnswer Mouse(Screen& screen, const nlohmann::json& request) {
    std::string action = StringArg(request, "action");
    Point at = ScreenPointArg(screen, request);
    MouseButton button = ButtonArg(request);
    if (action == "down")
        screen.input().MouseDown(at, button);
    else if (action == "move")
        screen.input().MouseMove(at);
    else if (action == "up")
        screen.input().MouseUp(at, button);
    else
        throw RequestError("\"action\" is \"down\", \"move\" or \"up\"");
    screen.Changed();
    return {OkAnswer(), {}};
}

GuiAnswer KeyRequest(Screen& screen, const nlohmann::json& request) {
    std::string name = StringArg(request, "key");
    auto key = KeyFromName(name);
    if (!key)
        throw RequestError(
            "unknown key \"" + name +
            "\" (Tab, Space, Enter, Escape, Up, Down, Left, Right, Home, End, PageUp, PageDown, F4)");
    // A false result means that no window took the key; the request then fails before the screen
    // is marked as changed.
    if (!screen.input().KeyPress(*key))
        throw RequestError("no window takes the keyboard");
    screen.Changed();
    return {OkAnswer(), {}};
}

GuiAnswer Close(Screen& screen, const nlohmann::json& request) {
    win::HWND hwnd = WindowArg(screen, request);
    if (!(win::GetWindowLongA(hwnd, win::GWL_STYLE) & win::WS_SYSMENU))
        throw RequestError("the window has no close box");
    // Posted, not sent: the handler does not wait for the window to deal with the message, which
    // may involve a question to the user. An "ok" answer therefore does not mean that the window
    // has closed.
    win::PostMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    return {OkAnswer(), {}};
}

GuiAnswer SysMenu(Screen& screen, const nlohmann::json& request) {
    win::HWND hwnd = WindowArg(screen, request);
    nlohmann::json entries = nlohmann::json::array();
    // FALSE asks for the window's menu as it stands; TRUE would reset it to the default one.
    // Separators are listed too, so a position in this array is the "index" that SysCommand
    // expects.
    for (const auto& e : win::MenuEntries(win::GetSystemMenu(hwnd, win::FALSE)))
        entries.push_back({{"id", e.id},
                           {"text", e.text},
                           {"checked", bool(e.flags & win::MF_CHECKED)},
                           {"grayed", bool(e.flags & (win::MF_GRAYED | win::MF_DISABLED))},
                           {"separator", bool(e.flags & win::MF_SEPARATOR)}});
    return {{{"ok", true}, {"entries", entries}}, {}};
}

// Chooses by position, not by the "id" that SysMenu reports. The menu is read anew here, so the
// index is checked against its present entries: with 7 entries, 0 to 6 are in range.
GuiAnswer SysCommand(Screen& screen, const nlohmann::json& request) {
    win::HWND hwnd = WindowArg(screen, request);
    long long index = IntArg(request, "index");
    auto entries = win::MenuEntries(win::GetSystemMenu(hwnd, win::FALSE));
    if (index < 0 || index >= static_cast<long long>(entries.size()))
        throw RequestError("the system menu has " + std::to_string(entries.size()) + " entries; no entry " +
                           std::to_string(index));
    // Separators count as positions but cannot be chosen, and neither can grayed or disabled
    // entries.
    if (entries[size_t(index)].flags & (win::MF_SEPARATOR | win::MF_GRAYED | win::MF_DISABLED))
        throw RequestError("entry " + std::to_string(index) + " cannot be chosen");
    // The choice may open a dialog: the answer goes first.
    return {OkAnswer(), [hwnd, index] { win::ChooseSystemMenuEntry(hwnd, int(index)); }};
}

} // namespace

// The handlers are local to this file, so this table is how the rest of the program reaches them;
// a new one needs a row here.
std::vector<RequestEntry> InputRequests() {
    return {{"click", Click}, {"dblclick", DoubleClick}, {"mouse", Mouse},          {"key", KeyRequest},
            {"close", Close}, {"sysmenu", SysMenu},      {"syscommand", SysCommand}};
}

} // namespace desktop

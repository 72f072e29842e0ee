// What the system does around the windows: message boxes, the tray, and system broadcasts.
#include "platform/desktop/automation/automation_requests.h"
#include "platform/desktop/automation/request_args.h"
#include "platform/desktop/screen/screen.h"
#include "platform/win/device_change.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/tray.h"

namespace desktop {

namespace {

// Read in both directions: ButtonName goes from id to name, Answer from name to id. One table
// keeps the names that are listed and the names that are accepted in step.
constexpr std::pair<const char*, int> kButtonNames[] = {
    {"ok", win::IDOK},         {"cancel", win::IDCANCEL}, {"abort", win::IDABORT}, {"retry", win::IDRETRY},
    {"ignore", win::IDIGNORE}, {"yes", win::IDYES},       {"no", win::IDNO},
};

std::string ButtonName(int id) {
    for (const auto& [name, value] : kButtonNames)
        if (value == id)
            return name;
    // An id without a name is shown as its number, so the button still appears in the list. Answer
    // does not accept such a number as a name.
    return std::to_string(id);
}

// Lists the open boxes with the buttons each one offers, worked out from its flags. The button
// names are those that Answer takes.
GuiAnswer MessageBoxes(Screen&, const nlohmann::json&) {
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& box : win::OpenMessageBoxes()) {
        nlohmann::json buttons = nlohmann::json::array();
        for (int id : win::MessageBoxButtons(box.flags))
            buttons.push_back(ButtonName(id));
        boxes.push_back({{"owner", box.owner.value},
                         {"caption", box.caption},
                         {"text", box.text},
                         {"flags", box.flags},
                         {"buttons", buttons}});
    }
    return {{{"ok", true}, {"msgboxes", boxes}}, {}};
}

GuiAnswer Answer(Screen&, const nlohmann::json& request) {
    std::string name = StringArg(request, "button");
    // Zero can stand for "not found" because the ids in the table are all nonzero (IDOK is 1, IDNO
    // is 7).
    int id = 0;
    for (const auto& [n, value] : kButtonNames)
        if (name == n)
            id = value;
    if (!id)
        throw RequestError("unknown button \"" + name + "\" (ok, yes, no, cancel, abort, retry, ignore)");
    // The list is fetched only to tell "no box is open" apart from "the box lacks this button",
    // which AnswerMessageBox reports by returning false.
    auto boxes = win::OpenMessageBoxes();
    if (boxes.empty())
        throw RequestError("no message box is open");
    if (!win::AnswerMessageBox(id))
        throw RequestError("the message box has no \"" + name + "\" button");
    return {OkAnswer(), {}};
}

// The "id" given here is what TrayMouse takes to pick an icon.
GuiAnswer Tray(Screen&, const nlohmann::json&) {
    nlohmann::json icons = nlohmann::json::array();
    for (const auto& icon : win::TrayIcons())
        icons.push_back({{"hwnd", icon.hwnd.value}, {"id", icon.id}, {"tip", icon.tip}});
    return {{{"ok", true}, {"tray", icons}}, {}};
}

GuiAnswer TrayMouse(Screen&, const nlohmann::json& request) {
    std::string message = StringArg(request, "message");
    // A click is reported by the button's release alone, with no press before it. Zero marks an
    // unknown word and is caught just below.
    win::UINT mouse = message == "dblclick" ? win::WM_LBUTTONDBLCLK
                      : message == "click"  ? win::WM_LBUTTONUP
                      : message == "rclick" ? win::WM_RBUTTONUP
                                            : 0;
    if (!mouse)
        throw RequestError("\"message\" is \"dblclick\", \"click\" or \"rclick\"");
    auto icons = win::TrayIcons();
    if (icons.empty())
        throw RequestError("the tray has no icon");
    // Without an "id" the first icon is used, which suits a tray with a single icon. The pointer
    // refers into the local vector, so icons must stay alive and unmodified until the notice has
    // been sent.
    const win::TrayIcon* icon = &icons.front();
    if (request.contains("id")) {
        long long id = IntArg(request, "id");
        icon = nullptr;
        for (const auto& each : icons)
            if (each.id == id)
                icon = &each;
        if (!icon)
            throw RequestError("the tray has no icon with id " + std::to_string(id));
    }
    if (!win::SendTrayMouse(icon->hwnd, icon->id, mouse))
        throw RequestError("the icon's window takes no notices");
    return {OkAnswer(), {}};
}

// Sends one system message to the top-level windows and returns what each replied. The replies are
// passed on as raw numbers, and their meaning depends on the message: for "queryendsession", 0 is
// a window's refusal to let the session end.
GuiAnswer Broadcast(Screen&, const nlohmann::json& request) {
    std::string message = StringArg(request, "message");
    std::vector<std::pair<win::HWND, win::LRESULT>> answers;
    if (message == "queryremove") {
        long long devnode = IntArg(request, "devnode");
        // The message carries only the address of this local record, which is gone when the block
        // ends. The broadcast has to finish within the call, so it cannot be moved into work done
        // after the answer. The first field must be the size of the whole structure.
        win::DEV_BROADCAST_DEVNODE record{sizeof(win::DEV_BROADCAST_DEVNODE), win::DBT_DEVTYP_DEVNODE, 0,
                                          win::DWORD(devnode)};
        answers = win::BroadcastToTopLevelWindows(win::WM_DEVICECHANGE, win::DBT_DEVICEQUERYREMOVE,
                                                  reinterpret_cast<win::LPARAM>(&record));
    } else if (message == "queryendsession") {
        answers = win::BroadcastToTopLevelWindows(win::WM_QUERYENDSESSION, 0, 0);
    } else if (message == "endsession") {
        auto ending = request.find("ending");
        if (ending != request.end() && !ending->is_boolean())
            throw RequestError("\"ending\" is true or false");
        // A missing "ending" counts as true. False tells the windows that the session goes on
        // after all, which is what WM_ENDSESSION with a zero wParam means.
        bool end = ending == request.end() || ending->get<bool>();
        answers = win::BroadcastToTopLevelWindows(win::WM_ENDSESSION, end ? 1 : 0, 0);
    } else {
        throw RequestError("\"message\" is \"queryremove\", \"queryendsession\" or \"endsession\"");
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [hwnd, result] : answers)
        list.push_back({{"hwnd", hwnd.value}, {"result", result}});
    return {{{"ok", true}, {"answers", list}}, {}};
}

} // namespace

// Publishes the handlers above under their request names; the names are part of what clients send,
// so renaming one breaks them.
std::vector<RequestEntry> SystemRequests() {
    return {{"msgboxes", MessageBoxes},
            {"answer", Answer},
            {"tray", Tray},
            {"tray_mouse", TrayMouse},
            {"broadcast", Broadcast}};
}

} // namespace desktop

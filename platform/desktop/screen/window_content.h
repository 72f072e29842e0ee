// What the screen knows of a window beyond the window system: how its client area looks, its name,
// whether it runs modal, and its controls. The component library's forms answer for their windows;
// a plain window shows the button face and has no controls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/desktop/paint/painter.h"
#include "platform/win/types.h"

namespace desktop {

class WindowContent {
public:
    virtual ~WindowContent() = default;

    // Paints the client area: origin at its top-left corner, clipped to dirty (client coordinates).
    virtual void Paint(win::HWND hwnd, Painter& p, const Rect& client, const Rect& dirty);
    // The window's name for automation ("" when it has none).
    virtual std::string Name(win::HWND hwnd);
    virtual bool Modal(win::HWND hwnd);
    // The controls tree of the window (an empty array when it has none).
    virtual nlohmann::json Controls(win::HWND hwnd);
    // The screen rectangle of the window's control of that name, if it has one that shows.
    virtual std::optional<Rect> ControlRect(win::HWND hwnd, std::string_view name);
};

// The content of this process's windows, as the screen is started with. followChanges: report each
// change of content to the screen as it happens (for a screen that is shown as it changes).
std::unique_ptr<WindowContent> MakeWindowContent(bool followChanges);

} // namespace desktop

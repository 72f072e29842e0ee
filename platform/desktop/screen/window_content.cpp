/*
 * The base answers never look at the window handle, and painting fills the whole client area,
 * leaving it to the painter's clip to keep within the dirty part.
 */
#include "platform/desktop/screen/window_content.h"

namespace desktop {

void WindowContent::Paint(win::HWND, Painter& p, const Rect& client, const Rect&) {
    p.Fill(client, colors::kBtnFace);
}

std::string WindowContent::Name(win::HWND) {
    return {};
}

bool WindowContent::Modal(win::HWND) {
    return false;
}

nlohmann::json WindowContent::Controls(win::HWND) {
    return nlohmann::json::array();
}

std::optional<Rect> WindowContent::ControlRect(win::HWND, std::string_view) {
    return std::nullopt;
}

} // namespace desktop

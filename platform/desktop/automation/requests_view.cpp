// What the screen shows: the windows tree and screenshots.
#include <cairo.h>

#include "platform/desktop/automation/automation_requests.h"
#include "platform/desktop/automation/request_args.h"
#include "platform/desktop/paint/png_file.h"
#include "platform/desktop/screen/screen.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

// Position and size, not two corners: a window from (10, 20) to (110, 70) gives [10, 20, 100, 50].
nlohmann::json RectJson(const Rect& r) {
    return nlohmann::json::array({r.x, r.y, r.w, r.h});
}

GuiAnswer Windows(Screen& screen, const nlohmann::json&) {
    nlohmann::json list = nlohmann::json::array();
    for (win::HWND hwnd : win::TopLevelWindows()) {
        // The list of handles is a snapshot, so a window that no longer exists when its turn comes
        // is skipped.
        if (!win::IsWindow(hwnd))
            continue;
        WindowView w = ViewOfWindow(hwnd);
        list.push_back({{"hwnd", hwnd.value},
                        {"class", w.className},
                        {"name", screen.content().Name(hwnd)},
                        {"caption", w.caption},
                        {"visible", w.visible},
                        {"enabled", w.enabled},
                        {"topmost", bool(w.exStyle & win::WS_EX_TOPMOST)},
                        {"active", w.active},
                        {"minimized", w.iconic},
                        {"modal", screen.content().Modal(hwnd)},
                        {"rect", RectJson(w.rect)},
                        {"controls", screen.content().Controls(hwnd)}});
    }
    return {{{"ok", true}, {"windows", list}}, {}};
}

// With "window" it draws that window alone into an image of its own; without it, it saves the
// whole screen. Both ways put their result into written and error, so a failed write is reported
// in one place, after the image is freed or the lock released.
GuiAnswer Screenshot(Screen& screen, const nlohmann::json& request) {
    std::string path = StringArg(request, "path");
    std::string error;
    bool written;
    if (request.contains("window")) {
        win::HWND hwnd = WindowArg(screen, request);
        // The returned image belongs to this function, which must destroy it whether or not the
        // write succeeds. Null means there was nothing to draw.
        cairo_surface_t* image = screen.compositor().RenderWindow(hwnd);
        if (!image)
            throw RequestError("the window has no size");
        written = WritePng(
            image, Rect{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)},
            path, &error);
        cairo_surface_destroy(image);
    } else {
        screen.Refresh();
        Compositor& compositor = screen.compositor();
        // The lock is held for as long as WritePng reads the shared surface, so that the pixels do
        // not change halfway through the file. Refresh is called before it is taken, not under it.
        // The lock ends with this branch, before any error is thrown.
        std::lock_guard lock(compositor.pixelMutex());
        written = WritePng(compositor.surface(),
                           Rect{0, 0, compositor.scene().width, compositor.scene().height}, path, &error);
    }
    if (!written)
        throw RequestError(error);
    return {{{"ok", true}, {"path", path}}, {}};
}

} // namespace

std::vector<RequestEntry> ViewRequests() {
    return {{"windows", Windows}, {"screenshot", Screenshot}};
}

} // namespace desktop

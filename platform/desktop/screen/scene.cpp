/*
 * Linear search; the pointer holds only until the window list changes.
 */
#include "platform/desktop/screen/scene.h"

namespace desktop {

const WindowView* Scene::FindWindow(win::HWND hwnd) const {
    for (const auto& w : windows)
        if (w.hwnd == hwnd)
            return &w;
    return nullptr;
}

} // namespace desktop

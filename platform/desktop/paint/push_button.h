// The classic push button face: raised, pressed, default (black frame) and focused (dotted rectangle);
// drawn for message boxes and for the component library's buttons.
#pragma once

#include <string_view>

#include "platform/desktop/paint/fonts.h"
#include "platform/desktop/paint/painter.h"

namespace desktop {

struct PushButtonState {
    bool pressed = false;
    bool isDefault = false;
    bool focused = false;
    bool enabled = true;
};

void PaintPushButton(Painter& p, const Rect& r, std::string_view caption, const Typeface& font,
                     const PushButtonState& state);

// The dotted focus rectangle (every other pixel, black).
void DrawFocusRect(Painter& p, const Rect& r);

} // namespace desktop

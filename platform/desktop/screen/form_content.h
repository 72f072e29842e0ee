// The windows of the component library's forms: their controls painted back to front (each clipped
// to its parent's client area), their names, modality and controls for automation. Also connects the
// library to the screen while it lives: a control's change damages its screen rectangle (when the
// screen follows changes), and the library measures text with the screen's fonts.
#pragma once

#include "platform/desktop/screen/window_content.h"
#include "platform/vcl/control.h"

namespace vcl {
class TCustomForm;
}

namespace desktop {

class FormContent : public WindowContent {
public:
    explicit FormContent(bool followChanges);
    ~FormContent() override;

    void Paint(win::HWND hwnd, Painter& p, const Rect& client, const Rect& dirty) override;
    std::string Name(win::HWND hwnd) override;
    bool Modal(win::HWND hwnd) override;
    nlohmann::json Controls(win::HWND hwnd) override;
    std::optional<Rect> ControlRect(win::HWND hwnd, std::string_view name) override;
};

// Paints a form's client area (its colour, then its controls) on p, whose origin is the client's
// top-left corner; only what meets dirty (client coordinates) is drawn.
void PaintForm(vcl::TCustomForm& form, Painter& p, const Rect& dirty);

} // namespace desktop

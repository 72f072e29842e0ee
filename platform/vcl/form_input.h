// Mouse and keyboard input of a form, as window messages bring it: the control under the pointer gets
// the mouse (the control that got a left button-down keeps it until the button is released), a click
// focuses a control that takes the focus (the old one's OnExit runs before the new one's click), and
// keys go to the focused control, then to the form's dialog keys (Tab, Enter, Escape).
#pragma once

#include "platform/vcl/control_types.h"
#include "platform/win/types.h"

namespace vcl {

class TControl;
class TCustomForm;
class TWinControl;

class TFormInput {
public:
    explicit TFormInput(TCustomForm& form) : form_(form) {}

    // A mouse message; lParam holds the point in the form's client coordinates.
    void Mouse(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    void Key(win::WORD key);
    // control (or what lies inside it) takes no more input.
    void Forget(const TControl& control);
    // The control whose list is dropped down outside its bounds; it gets the next click.
    void SetDropDown(TWinControl* control) { dropDown_ = control; }
    TWinControl* DropDown() const { return dropDown_; }

private:
    // The control that takes the mouse at a point of the form's client area: the frontmost visible
    // one; a disabled non-windowed control passes it to its parent, a disabled windowed one drops it.
    TControl* HitTest(TPoint point) const;
    TPoint LocalPoint(const TControl& control, TPoint formPoint) const;
    void ButtonDown(TMouseButton button, TShiftState shift, TPoint point, bool doubleClick);
    void ButtonUp(TMouseButton button, TShiftState shift, TPoint point);
    void DialogKey(win::WORD key);

    TCustomForm& form_;
    TControl* capture_ = nullptr;
    // The control being served now; Forget clears it when a handler takes the control away.
    TControl* current_ = nullptr;
    TWinControl* dropDown_ = nullptr;
};

} // namespace vcl

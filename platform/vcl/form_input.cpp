/*
 * Turns window messages into calls on the form's controls. Mouse decodes a message and hands
 * presses and releases to ButtonDown and ButtonUp, which take their target from capture_ or
 * HitTest and give it the point in its own coordinates. Key offers a key to the form, then to the
 * active control, then to DialogKey. Handlers can remove controls, so presses, releases and keys
 * store their target in current_ before its handlers run; Forget clears that pointer, and a
 * mismatch afterwards means the local pointer must not be used again.
 */
#include "platform/vcl/form_input.h"

#include <vector>

#include "platform/vcl/custom_form.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace vcl {

namespace {

TShiftState ShiftOf(win::WPARAM keys) {
    TShiftState shift;
    if (keys & win::MK_SHIFT)
        shift.Include(ssShift);
    if (keys & win::MK_CONTROL)
        shift.Include(ssCtrl);
    if (keys & win::MK_LBUTTON)
        shift.Include(ssLeft);
    if (keys & win::MK_RBUTTON)
        shift.Include(ssRight);
    if (keys & win::MK_MBUTTON)
        shift.Include(ssMiddle);
    return shift;
}

} // namespace

void TFormInput::Mouse(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (!win::IsWindowEnabled(form_.Handle()))
        return;
    // The halves of lParam are signed: while a control holds the capture the pointer can be left
    // of or above the client area, and 0xFFFB must become -5, not 65531.
    TPoint point{std::int16_t(win::LOWORD(std::uintptr_t(lParam))),
                 std::int16_t(win::HIWORD(std::uintptr_t(lParam)))};
    TShiftState shift = ShiftOf(wParam);
    switch (message) {
    case win::WM_MOUSEMOVE: {
        TControl* target = capture_ ? capture_ : HitTest(point);
        if (target) {
            TPoint local = LocalPoint(*target, point);
            target->MouseMove(shift, local.X, local.Y);
        }
        return;
    }
    // Windows sends the double-click message in place of the second button-down, so both take the
    // same path and differ only in the flag.
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
        ButtonDown(mbLeft, shift, point, message == win::WM_LBUTTONDBLCLK);
        return;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
        ButtonDown(mbRight, shift, point, message == win::WM_RBUTTONDBLCLK);
        return;
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
        ButtonDown(mbMiddle, shift, point, message == win::WM_MBUTTONDBLCLK);
        return;
    case win::WM_LBUTTONUP:
        ButtonUp(mbLeft, shift, point);
        return;
    case win::WM_RBUTTONUP:
        ButtonUp(mbRight, shift, point);
        return;
    case win::WM_MBUTTONUP:
        ButtonUp(mbMiddle, shift, point);
        return;
    default:
        return;
    }
}

void TFormInput::ButtonDown(TMouseButton button, TShiftState shift, TPoint point, bool doubleClick) {
    if (dropDown_) {
        // A dropped-down list takes the click: on an item it chooses it, elsewhere it closes.
        TWinControl* list = dropDown_;
        // Cleared before the call, so that a list dropped down during DropDownClick is not wiped
        // out afterwards.
        dropDown_ = nullptr;
        list->DropDownClick(form_.ClientToScreen(point));
        return;
    }
    TControl* target = capture_ ? capture_ : HitTest(point);
    if (!target)
        return;
    current_ = target;
    auto* windowed = dynamic_cast<TWinControl*>(target);
    // The focus moves before capture_ and clicked_ are set, so the early return below leaves no
    // half-started click behind.
    if (windowed && windowed->TakesFocusOnClick() && !windowed->Focused()) {
        windowed->SetFocus();
        // OnExit or OnEnter may have moved the focus elsewhere or taken the control away.
        if (current_ != target || !windowed->Focused())
            return;
    }
    TControlStyle style = target->ControlStyle();
    if (button == mbLeft && style.Contains(csCaptureMouse))
        capture_ = target;
    // A control without csDoubleClicks sees the second press as an ordinary one, which can arm
    // another click.
    if (doubleClick && !style.Contains(csDoubleClicks))
        doubleClick = false;
    // A real double click calls DblClick and leaves clicked_ alone, so the release that follows
    // does not add a second click for it.
    if (button == mbLeft) {
        if (doubleClick)
            target->DblClick();
        else if (style.Contains(csClickEvents))
            target->clicked_ = true;
    }
    // DblClick may have led to Forget for this target.
    if (current_ != target)
        return;
    if (doubleClick)
        shift.Include(ssDouble);
    TPoint local = LocalPoint(*target, point);
    target->MouseDown(button, shift, local.X, local.Y);
}

void TFormInput::ButtonUp(TMouseButton button, TShiftState shift, TPoint point) {
    TControl* target = capture_ ? capture_ : HitTest(point);
    // The capture ends before any handler runs; target still holds the control for the rest of
    // this call. Other buttons leave the capture in place.
    if (button == mbLeft)
        capture_ = nullptr;
    if (!target)
        return;
    current_ = target;
    TPoint local = LocalPoint(*target, point);
    if (button == mbLeft && target->clicked_) {
        target->clicked_ = false;
        // Releasing outside the control cancels the click, but MouseUp is still sent.
        if (target->ClientRect().Contains(local))
            target->UserClick();
        if (current_ != target)
            return;
    }
    target->MouseUp(button, shift, local.X, local.Y);
}

// Descends one windowed container at a time, with point kept relative to the current container;
// where no child is hit, the container itself is the answer.
TControl* TFormInput::HitTest(TPoint point) const {
    TWinControl* container = &form_;
    for (;;) {
        TControl* child = container->ControlAtPos(point, true, true);
        if (!child)
            return container;
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (!child->Enabled())
            return windowed ? nullptr : container;
        if (!windowed)
            return child;
        TRect frame = windowed->FrameInsets();
        // Moves the point into the child's client area: {120, 80} in a child at Left 100, Top 50
        // with insets of 2 becomes {18, 28}.
        point = {point.X - child->Left() - frame.Left, point.Y - child->Top() - frame.Top};
        container = windowed;
    }
}

TPoint TFormInput::LocalPoint(const TControl& control, TPoint formPoint) const {
    return control.ScreenToClient(form_.ClientToScreen(formPoint));
}

void TFormInput::Forget(const TControl& control) {
    // Climbs the Parent chain, so forgetting a panel also drops a captured button on it. This
    // needs the Parent links to be still in place; a null pointer is inside nothing.
    auto inside = [&](const TControl* c) {
        for (; c; c = c->Parent())
            if (c == &control)
                return true;
        return false;
    };
    if (inside(capture_))
        capture_ = nullptr;
    if (inside(current_))
        current_ = nullptr;
    if (inside(dropDown_))
        dropDown_ = nullptr;
}

void TFormInput::Key(win::WORD key) {
    if (!win::IsWindowEnabled(form_.Handle()))
        return;
    TShiftState shift;
    if (form_.KeyPreview()) {
        form_.KeyDown(key, shift);
        if (key == 0)
            return;
    }
    // Read after the form's preview, whose handler may have moved the focus.
    TWinControl* focused = form_.ActiveControl();
    if (focused) {
        current_ = focused;
        focused->KeyDown(key, shift);
        // A handler consumes a key by setting it to 0.
        if (key == 0 || current_ != focused)
            return;
        if (focused->ControlKey(key))
            return;
    }
    DialogKey(key);
}

void TFormInput::DialogKey(win::WORD key) {
    if (key == win::VK_TAB) {
        form_.SelectNext(form_.ActiveControl(), true);
        return;
    }
    std::vector<TWinControl*> controls;
    form_.GetTabOrderList(controls);
    // The first control that accepts the key ends the search; the list is not touched again, since
    // handling the key may change the controls.
    for (TWinControl* control : controls)
        if (control->DialogKey(key))
            return;
}

} // namespace vcl

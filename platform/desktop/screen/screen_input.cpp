/*
 * Routes pointer input on the drawn screen to whatever lies topmost under it. A press tests the
 * open menu, message boxes, taskbar and windows in that order and records its target in grab_,
 * with the offset, edges, part or index that kind of grab needs. Moves and the release then act on
 * that record, so a drag goes on after the pointer leaves its target, and the release clears it.
 * Hit tests read scene_, which is why compositor_.Update() comes before the press is examined.
 * Windows are moved and sized at once, while clicks, system commands and activation are posted.
 */
#include "platform/desktop/screen/screen_input.h"

#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

// A release ignores doubleClick, so the second click of a pair ends in a plain button-up message.
win::UINT MouseMessage(MouseButton button, bool up, bool doubleClick) {
    if (button == MouseButton::Left)
        return up ? win::WM_LBUTTONUP : doubleClick ? win::WM_LBUTTONDBLCLK : win::WM_LBUTTONDOWN;
    return up ? win::WM_RBUTTONUP : doubleClick ? win::WM_RBUTTONDBLCLK : win::WM_RBUTTONDOWN;
}

// Goes into wParam while the button is down; releases and hover moves pass 0 instead.
win::WPARAM ButtonState(MouseButton button) {
    return button == MouseButton::Left ? win::MK_LBUTTON : win::MK_RBUTTON;
}

void PostSysCommand(win::HWND hwnd, win::UINT command) {
    win::PostMessageA(hwnd, win::WM_SYSCOMMAND, command, 0);
}

// The edges opposite the dragged ones stay put, also when the window's limits stop the size short,
// so the size is settled before the window is placed.
void Resize(win::HWND hwnd, const Rect& start, SizingEdges edges, int dx, int dy) {
    // Dragging a left or top edge outwards gives a negative delta, hence the minus: a width of 300
    // with dx -20 becomes 320. An axis without a grabbed edge keeps its size.
    int w = start.w + (edges.left ? -dx : edges.right ? dx : 0);
    int h = start.h + (edges.top ? -dy : edges.bottom ? dy : 0);
    if (!win::ClampToTrackingSize(hwnd, &w, &h))
        return;
    // Uses the clamped width, not the requested one. With a right edge at 400 and a width clamped
    // to 112, x is 288 however far the pointer went on.
    int x = edges.left ? start.right() - w : start.x;
    int y = edges.top ? start.bottom() - h : start.y;
    win::SetWindowPos(hwnd, nullptr, x, y, w, h, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

} // namespace

// scene_ refers to the compositor's own scene, so changes made here are what it draws. The
// compositor must outlive this object.
ScreenInput::ScreenInput(Compositor& compositor, win::DWORD guiThread)
    : compositor_(compositor), scene_(compositor.scene()), gui_(guiThread) {}

void ScreenInput::MouseDown(Point at, MouseButton button) {
    Press(at, button, false);
}

void ScreenInput::DoubleClick(Point at, MouseButton button) {
    Press(at, button, true);
}

void ScreenInput::Press(Point at, MouseButton button, bool doubleClick) {
    compositor_.Update();
    if (grab_ != Grab::None)
        return; // a second button while one is held: ignored
    // An open menu takes the next press wherever it lands. A press outside only closes it and does
    // not reach what is underneath.
    if (scene_.menu) {
        if (scene_.menu->rect.Contains(at)) {
            grab_ = Grab::Menu;
            scene_.menu->hot = PopupMenuEntryAt(*scene_.menu, at);
            compositor_.Invalidate(scene_.menu->rect);
        } else {
            CloseMenu();
        }
        return;
    }
    // The last box is the topmost, so the search runs backwards. Only that one reacts, and only to
    // the left button; a press on a lower box is swallowed so that it does not fall through to a
    // window.
    for (auto it = scene_.boxes.rbegin(); it != scene_.boxes.rend(); ++it)
        if (it->frame.window.Contains(at)) {
            if (it == scene_.boxes.rbegin() && button == MouseButton::Left)
                PressBox(*it, at);
            return;
        }
    const TaskbarView& bar = scene_.taskbar;
    if (bar.bar.Contains(at)) {
        grabButton_ = button;
        for (size_t i = 0; i < bar.icons.size(); ++i)
            if (bar.icons[i].rect.Contains(at)) {
                grab_ = Grab::TrayIcon;
                grabIndex_ = int(i);
                // The icon's owner hears of the press at once and for either button, whereas a
                // task button waits for the release.
                win::SendTrayMouse(bar.icons[i].icon.hwnd, bar.icons[i].icon.id,
                                   MouseMessage(button, false, doubleClick));
                return;
            }
        for (size_t i = 0; i < bar.buttons.size(); ++i)
            if (bar.buttons[i].rect.Contains(at) && button == MouseButton::Left) {
                grab_ = Grab::TaskButton;
                grabIndex_ = int(i);
                return;
            }
        return;
    }
    // The first shown window that contains the point wins, so scene_.windows has to run from front
    // to back.
    for (const auto& w : scene_.windows)
        if (w.Shown() && w.rect.Contains(at)) {
            PressWindow(w, at, button, doubleClick);
            return;
        }
    // The empty desktop: the user has turned to another program.
    win::PostThreadTask(gui_, [] { win::SetApplicationActive(false); });
}

void ScreenInput::PressWindow(const WindowView& w, Point at, MouseButton button, bool doubleClick) {
    // A disabled window still swallows the press: it is neither activated nor grabbed, and nothing
    // behind it is tried.
    if (!w.enabled)
        return;
    FrameLayout layout = LayoutFrame(w);
    FramePart part = HitTestFrame(layout, at);
    if (!w.active)
        Activate(w.hwnd);
    // Set before the part is known, since several branches below need both; they mean nothing
    // until grab_ is set too.
    grabWindow_ = w.hwnd;
    grabButton_ = button;
    if (part == FramePart::Client) {
        grab_ = Grab::Client;
        PostClientMouse(w.hwnd, MouseMessage(button, false, doubleClick), at, ButtonState(button));
        return;
    }
    // Outside the client area the right button takes no grab, so its release is ignored and the
    // menu it opened stays up.
    if (button == MouseButton::Right) {
        if (part == FramePart::Caption || part == FramePart::SysMenu)
            OpenSystemMenu(w.hwnd);
        return;
    }
    switch (part) {
    case FramePart::Caption:
        if (doubleClick) {
            if (layout.maxEnabled)
                PostSysCommand(w.hwnd, w.style & win::WS_MAXIMIZE ? win::SC_RESTORE : win::SC_MAXIMIZE);
            return;
        }
        grab_ = Grab::Caption;
        // Keeps the caption under the pointer: pressed at x 130 on a window at x 100, the offset
        // is 30, and a move to x 200 puts the window at 170.
        grabOffset_ = Point{at.x - w.rect.x, at.y - w.rect.y};
        return;
    case FramePart::Border:
        grabEdges_ = SizingEdgesAt(layout, at);
        if (grabEdges_.Any()) {
            grab_ = Grab::Sizing;
            // Each move sizes from this starting rectangle and point, not from the previous step,
            // so clamping at a size limit leaves no error that adds up.
            grabRect_ = w.rect;
            grabPoint_ = at;
        }
        return;
    case FramePart::SysMenu:
        if (doubleClick)
            PostSysCommand(w.hwnd, win::SC_CLOSE);
        else
            OpenSystemMenu(w.hwnd);
        return;
    case FramePart::MinBox:
    case FramePart::MaxBox:
        // A disabled box takes no grab, so it is not drawn pressed and its release does nothing.
        if ((part == FramePart::MinBox && !layout.minEnabled) ||
            (part == FramePart::MaxBox && !layout.maxEnabled))
            return;
        [[fallthrough]];
    case FramePart::CloseBox:
        // The press only shows the box as pressed; MouseUp sends the command, and only if the
        // pointer is still on the same box.
        grab_ = Grab::FrameBox;
        grabPart_ = part;
        SetPressedFrameBox(w.hwnd, part);
        return;
    default:
        return;
    }
}

void ScreenInput::MouseMove(Point at) {
    switch (grab_) {
    case Grab::Client:
        PostClientMouse(grabWindow_, win::WM_MOUSEMOVE, at, ButtonState(grabButton_));
        return;
    case Grab::Caption:
        // SWP_NOSIZE makes the zero width and height ignored.
        win::SetWindowPos(grabWindow_, nullptr, at.x - grabOffset_.x, at.y - grabOffset_.y, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        return;
    case Grab::Sizing:
        Resize(grabWindow_, grabRect_, grabEdges_, at.x - grabPoint_.x, at.y - grabPoint_.y);
        return;
    case Grab::FrameBox: {
        compositor_.Update();
        // Looked up afresh because the window may have gone since the press. Sliding off the box
        // releases its look but keeps the grab, so sliding back presses it again.
        const WindowView* w = scene_.FindWindow(grabWindow_);
        bool over = w && HitTestFrame(LayoutFrame(*w), at) == grabPart_;
        SetPressedFrameBox(grabWindow_, over ? grabPart_ : FramePart::Nowhere);
        return;
    }
    case Grab::BoxButton:
    case Grab::BoxClose:
    case Grab::BoxCaption: {
        // The box may have been answered from the keyboard while the mouse button was held.
        if (scene_.boxes.empty())
            return;
        MessageBoxView& box = scene_.boxes.back();
        // Invalidated here and again after the change, because a dragged box must be repainted
        // both where it was and where it is now.
        compositor_.Invalidate(box.frame.window);
        if (grab_ == Grab::BoxCaption)
            MoveMessageBox(box, at.x - grabOffset_.x - box.frame.window.x,
                           at.y - grabOffset_.y - box.frame.window.y);
        else if (grab_ == Grab::BoxButton)
            box.pressed = MessageBoxButtonAt(box, at) == grabIndex_ ? grabIndex_ : -1;
        else
            box.closePressed = box.frame.closeBox.Contains(at);
        compositor_.Invalidate(box.frame.window);
        return;
    }
    case Grab::Menu:
        if (scene_.menu) {
            scene_.menu->hot = PopupMenuEntryAt(*scene_.menu, at);
            compositor_.Invalidate(scene_.menu->rect);
        }
        return;
    case Grab::TaskButton:
    case Grab::TrayIcon:
        return;
    case Grab::None:
        break;
    }
    // Hover: the window under the pointer hears of it when nothing of the screen lies above it.
    if (scene_.menu && scene_.menu->rect.Contains(at)) {
        scene_.menu->hot = PopupMenuEntryAt(*scene_.menu, at);
        compositor_.Invalidate(scene_.menu->rect);
        return;
    }
    for (const auto& box : scene_.boxes)
        if (box.frame.window.Contains(at))
            return;
    if (scene_.taskbar.bar.Contains(at))
        return;
    for (const auto& w : scene_.windows)
        if (w.Shown() && w.rect.Contains(at)) {
            // Frame parts and disabled windows get no hover message, and the search still ends at
            // this window.
            if (w.enabled && HitTestFrame(LayoutFrame(w), at) == FramePart::Client)
                PostClientMouse(w.hwnd, win::WM_MOUSEMOVE, at, 0);
            return;
        }
}

void ScreenInput::MouseUp(Point at, MouseButton button) {
    // Releasing a button other than the grabbing one must not end the drag.
    if (grab_ == Grab::None || button != grabButton_)
        return;
    // Cleared before the handling, so code called from the cases below already finds no grab.
    Grab grab = grab_;
    grab_ = Grab::None;
    switch (grab) {
    case Grab::Client:
        PostClientMouse(grabWindow_, MouseMessage(button, true, false), at, 0);
        return;
    case Grab::FrameBox: {
        compositor_.Update();
        const WindowView* w = scene_.FindWindow(grabWindow_);
        // The pressed look goes away whether or not the release counts as a click.
        SetPressedFrameBox(nullptr, FramePart::Nowhere);
        if (!w || HitTestFrame(LayoutFrame(*w), at) != grabPart_)
            return;
        if (grabPart_ == FramePart::CloseBox)
            PostSysCommand(grabWindow_, win::SC_CLOSE);
        else if (grabPart_ == FramePart::MinBox)
            PostSysCommand(grabWindow_, win::SC_MINIMIZE);
        else
            PostSysCommand(grabWindow_, w->style & win::WS_MAXIMIZE ? win::SC_RESTORE : win::SC_MAXIMIZE);
        return;
    }
    case Grab::BoxButton:
    case Grab::BoxClose:
        if (!scene_.boxes.empty())
            ReleaseBox(scene_.boxes.back(), at);
        return;
    case Grab::Menu:
        if (scene_.menu) {
            // A release off the entries gives a negative index and leaves the menu open.
            int index = PopupMenuEntryAt(*scene_.menu, at);
            if (index >= 0)
                ChooseMenuEntry(index);
        }
        return;
    case Grab::TaskButton:
        // The taskbar may have changed since the press, so the stored index is checked before use.
        // Releasing away from the button cancels the click.
        if (grabIndex_ < int(scene_.taskbar.buttons.size()) &&
            scene_.taskbar.buttons[size_t(grabIndex_)].rect.Contains(at)) {
            win::HWND hwnd = scene_.taskbar.buttons[size_t(grabIndex_)].hwnd;
            win::PostThreadTask(gui_, [hwnd] {
                if (win::IsIconic(hwnd))
                    win::ShowWindow(hwnd, win::SW_RESTORE);
                else
                    win::SetForegroundWindow(hwnd);
            });
        }
        return;
    case Grab::TrayIcon:
        if (grabIndex_ < int(scene_.taskbar.icons.size())) {
            const auto& icon = scene_.taskbar.icons[size_t(grabIndex_)].icon;
            // There is no hit test here: the owner that got the press also gets the release, even
            // when the pointer has left the icon.
            win::SendTrayMouse(icon.hwnd, icon.id, MouseMessage(button, true, false));
        }
        return;
    // Moves and sizes were applied during the drag, so nothing is left to do.
    case Grab::Caption:
    case Grab::Sizing:
    case Grab::BoxCaption:
    case Grab::None:
        return;
    }
}

// Returns early when nothing changes, so moving within a held box causes no repaint. Otherwise the
// captions of both the old and the new window are invalidated; a null handle stands for no window.
void ScreenInput::SetPressedFrameBox(win::HWND hwnd, FramePart part) {
    if (scene_.pressed.hwnd == hwnd && scene_.pressed.part == part)
        return;
    for (win::HWND changed : {scene_.pressed.hwnd, hwnd})
        if (const WindowView* w = changed ? scene_.FindWindow(changed) : nullptr)
            compositor_.Invalidate(LayoutFrame(*w).caption);
    scene_.pressed = PressedFrameBox{hwnd, part};
}

void ScreenInput::PostClientMouse(win::HWND hwnd, win::UINT message, Point screen, win::WPARAM keys) {
    const WindowView* w = scene_.FindWindow(hwnd);
    if (!w)
        return;
    FrameLayout layout = LayoutFrame(*w);
    // Coordinates turn negative when a captured pointer leaves to the left or above: client x 100
    // and pointer x 90 give -10, packed as the 16-bit word 0xFFF6, which the receiver reads back
    // as signed.
    auto x = static_cast<std::int16_t>(screen.x - layout.client.x);
    auto y = static_cast<std::int16_t>(screen.y - layout.client.y);
    win::PostMessageA(hwnd, message, keys, win::LPARAM(win::MAKELONG(win::WORD(x), win::WORD(y))));
}

void ScreenInput::Activate(win::HWND hwnd) {
    win::PostThreadTask(gui_, [hwnd] {
        // Checked when the task runs, since the window may have been destroyed, hidden or
        // activated in the meantime.
        if (win::IsWindow(hwnd) && win::IsWindowVisible(hwnd) && win::GetForegroundWindow() != hwnd)
            win::SetForegroundWindow(hwnd);
    });
}

} // namespace desktop

// Input to what the screen itself shows above the windows (message boxes and the system menu), and
// the keyboard.
#include "platform/desktop/screen/screen_input.h"
#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

win::WORD VirtualKey(Key key) {
    switch (key) {
    case Key::Tab:
        return win::VK_TAB;
    case Key::Space:
        return win::VK_SPACE;
    case Key::Enter:
        return win::VK_RETURN;
    case Key::Escape:
        return win::VK_ESCAPE;
    case Key::Up:
        return win::VK_UP;
    case Key::Down:
        return win::VK_DOWN;
    case Key::Left:
        return win::VK_LEFT;
    case Key::Right:
        return win::VK_RIGHT;
    case Key::Home:
        return win::VK_HOME;
    case Key::End:
        return win::VK_END;
    case Key::PageUp:
        return win::VK_PRIOR;
    case Key::PageDown:
        return win::VK_NEXT;
    case Key::F4:
        return win::VK_F4;
    }
    return 0;
}

// Shared by mouse and keyboard: arrow keys skip such entries and ChooseMenuEntry refuses them.
bool Unusable(const win::MenuEntry& e) {
    return e.flags & (win::MF_SEPARATOR | win::MF_GRAYED | win::MF_DISABLED);
}

} // namespace

// Called for the topmost box and the left button only. Pressing a button also focuses it, so a
// later Enter answers with that one. A press on the box's body takes no grab.
void ScreenInput::PressBox(MessageBoxView& box, Point at) {
    int index = MessageBoxButtonAt(box, at);
    if (index >= 0) {
        grab_ = Grab::BoxButton;
        grabIndex_ = index;
        box.pressed = index;
        box.focused = index;
    } else if (box.frame.closeBox.Contains(at)) {
        grab_ = Grab::BoxClose;
        box.closePressed = true;
    } else if (box.frame.caption.Contains(at)) {
        grab_ = Grab::BoxCaption;
        grabOffset_ = Point{at.x - box.frame.window.x, at.y - box.frame.window.y};
    } else {
        return;
    }
    grabButton_ = MouseButton::Left;
    compositor_.Invalidate(box.frame.window);
}

void ScreenInput::ReleaseBox(MessageBoxView& box, Point at) {
    compositor_.Invalidate(box.frame.window);
    // MouseMove sets pressed to -1 while the pointer is off the button, so a release there gives
    // no answer. The field is reset before answering, and box is not touched after the answer.
    if (box.pressed >= 0) {
        int index = box.pressed;
        box.pressed = -1;
        if (MessageBoxButtonAt(box, at) == index)
            win::AnswerMessageBox(box.buttons[size_t(index)].id);
        return;
    }
    if (box.closePressed) {
        box.closePressed = false;
        // The close box acts as Escape, so both follow the same rule for boxes without a cancel
        // button.
        if (box.frame.closeBox.Contains(at))
            BoxKey(box, Key::Escape);
    }
}

// Returns true for every key, also those it has no use for, so that no key reaches a window while
// a box is up.
bool ScreenInput::BoxKey(MessageBoxView& box, Key key) {
    int count = int(box.buttons.size());
    switch (key) {
    case Key::Enter:
    case Key::Space:
        win::AnswerMessageBox(box.buttons[size_t(box.focused)].id);
        return true;
    case Key::Escape:
        // Escape is the cancel button, or the only button of a box that has one.
        if (!win::AnswerMessageBox(win::IDCANCEL) && count == 1)
            win::AnswerMessageBox(box.buttons[0].id);
        return true;
    case Key::Tab:
    case Key::Right:
    case Key::Down:
        // Wraps at the end: with three buttons, focus 2 moves to 0.
        box.focused = (box.focused + 1) % count;
        break;
    case Key::Left:
    case Key::Up:
        // Adding count first keeps the remainder from going negative: with three buttons, focus 0
        // moves to (0 + 3 - 1) % 3 = 2.
        box.focused = (box.focused + count - 1) % count;
        break;
    default:
        return true;
    }
    compositor_.Invalidate(box.frame.window);
    return true;
}

// Needs an open menu, which KeyPress checks. Keys without a meaning here are swallowed.
bool ScreenInput::MenuKey(Key key) {
    PopupMenuView& menu = *scene_.menu;
    int count = int(menu.entries.size());
    switch (key) {
    case Key::Escape:
        CloseMenu();
        return true;
    case Key::Enter:
    case Key::Space:
        // With no hot entry, Enter leaves the menu open. Choosing may destroy the menu, so the
        // reference must not be used afterwards.
        if (menu.hot >= 0)
            ChooseMenuEntry(menu.hot);
        return true;
    case Key::Up:
    case Key::Down: {
        int step = key == Key::Down ? 1 : -1;
        // With nothing hot, the start lies one step before the wanted end: Down begins at entry 0
        // and Up at the last one.
        int start = menu.hot >= 0 ? menu.hot : step > 0 ? count - 1 : 0;
        // At most one full round, ending at the start itself. If no entry is usable, hot stays as
        // it was.
        for (int i = 1; i <= count; ++i) {
            // The second remainder handles negative steps: with 7 entries, Up from 0 gives (-1 +
            // 7) % 7 = 6.
            int candidate = ((start + step * i) % count + count) % count;
            if (!Unusable(menu.entries[size_t(candidate)])) {
                menu.hot = candidate;
                break;
            }
        }
        compositor_.Invalidate(menu.rect);
        return true;
    }
    default:
        return true;
    }
}

bool ScreenInput::KeyPress(Key key) {
    // The topmost box comes first, then the menu, and only then the active window.
    if (!scene_.boxes.empty())
        return BoxKey(scene_.boxes.back(), key);
    if (scene_.menu)
        return MenuKey(key);
    win::HWND active = win::GetActiveWindow();
    if (!active)
        return false;
    win::WORD vk = VirtualKey(key);
    win::PostMessageA(active, win::WM_KEYDOWN, vk, 1);
    // The low word is a repeat count of 1; the two top bits mark a key that was down and is now
    // being released, as WM_KEYUP requires.
    win::PostMessageA(active, win::WM_KEYUP, vk, win::LPARAM(0xC0000001u));
    return true;
}

void ScreenInput::OpenSystemMenu(win::HWND hwnd) {
    compositor_.Update();
    const WindowView* w = scene_.FindWindow(hwnd);
    if (!w)
        return;
    // Only one menu exists at a time; closing the old one first gets its area repainted before its
    // rectangle is lost.
    CloseMenu();
    FrameLayout layout = LayoutFrame(*w);
    // A window without a caption has nothing to hang the menu from, so its top left corner is
    // used.
    Point at = layout.hasCaption ? Point{layout.caption.x, layout.caption.bottom() + 1}
                                 : Point{w->rect.x, w->rect.y};
    // FALSE asks for the window's current system menu instead of resetting it to the default. No
    // grab is set here, so the release of the opening click does not choose an entry.
    scene_.menu = LayoutPopupMenu(hwnd, win::MenuEntries(win::GetSystemMenu(hwnd, win::FALSE)), at,
                                  scene_.width, scene_.height);
    compositor_.Invalidate(scene_.menu->rect);
}

// An index out of range or an unusable entry leaves the menu open.
void ScreenInput::ChooseMenuEntry(int index) {
    if (!scene_.menu || index < 0 || index >= int(scene_.menu->entries.size()) ||
        Unusable(scene_.menu->entries[size_t(index)]))
        return;
    // Copied out because CloseMenu destroys the view that holds it.
    win::HWND owner = scene_.menu->owner;
    CloseMenu();
    win::PostThreadTask(gui_, [owner, index] { win::ChooseSystemMenuEntry(owner, index); });
}

void ScreenInput::CloseMenu() {
    if (!scene_.menu)
        return;
    // The rectangle must be read before the reset below.
    compositor_.Invalidate(scene_.menu->rect);
    scene_.menu.reset();
    // Ends a mouse grab on the menu as well, so the later release is not taken for a choice in a
    // menu opened since.
    if (grab_ == Grab::Menu)
        grab_ = Grab::None;
}

// The match is exact, including case: "PageUp" is found, "pageup" gives nullopt.
std::optional<Key> KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"Tab", Key::Tab},   {"Space", Key::Space}, {"Enter", Key::Enter},   {"Escape", Key::Escape},
        {"Up", Key::Up},     {"Down", Key::Down},   {"Left", Key::Left},     {"Right", Key::Right},
        {"Home", Key::Home}, {"End", Key::End},     {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
        {"F4", Key::F4},
    };
    for (const auto& [n, k] : kNames)
        if (n == name)
            return k;
    return std::nullopt;
}

} // namespace desktop

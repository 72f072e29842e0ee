/*
 * Gives a windowed control a real window handle by creating an invisible child of its form's
 * window. The control's address is kept in the window's user data, where Procedure finds it to
 * pass messages to Perform. Create returns the handle without storing it in messageWindow_, while
 * Destroy and WM_NCDESTROY clear that field.
 */
#include "platform/vcl/control_message_window.h"

#include "platform/vcl/application.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/icons.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace vcl {

namespace {

constexpr const char* kClassName = "TControlWindow";

} // namespace

win::HWND TControlWindow::Create(TWinControl& control) {
    TCustomForm* form = control.ParentForm();
    if (!form)
        throw EInvalidOperation("Control '" + control.Name() + "' has no parent window");
    // A static initialiser runs once, so the window class is registered only on the first call.
    static const bool registered = [] {
        win::WNDCLASSA wc{};
        wc.lpfnWndProc = &TControlWindow::Procedure;
        wc.hInstance = win::GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        return win::RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    // Without WS_VISIBLE and with zero size the window never shows. Messages sent during creation
    // find no user data yet and get the default handling.
    win::HWND hwnd = win::CreateWindowExA(0, kClassName, control.Name().c_str(), win::WS_CHILD, 0, 0, 0, 0,
                                          form->Handle(), nullptr, win::GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        throw EInvalidOperation("Error creating window for " + control.Name());
    win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(&control));
    return hwnd;
}

void TControlWindow::Destroy(TControl& control) {
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    // Stops at forms, whose windows are not made here, and so leaves their children alone too.
    if (!windowed || dynamic_cast<TCustomForm*>(windowed))
        return;
    if (windowed->messageWindow_) {
        win::HWND hwnd = windowed->messageWindow_;
        windowed->messageWindow_ = nullptr;
        // Cut off before DestroyWindow, so the messages sent during destruction go to
        // DefWindowProc and not to the control.
        win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA, 0);
        win::DestroyWindow(hwnd);
    }
    for (int i = 0; i < windowed->ControlCount(); ++i)
        Destroy(*windowed->Controls(i));
}

win::LRESULT TControlWindow::Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                       win::LPARAM lParam) {
    auto* control = reinterpret_cast<TWinControl*>(win::GetWindowLongPtrA(hwnd, win::GWLP_USERDATA));
    if (!control)
        return win::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == win::WM_NCDESTROY) {
        // The form's window went, taking this one with it.
        control->messageWindow_ = nullptr;
        return 0;
    }
    // An exception must not escape through the system code that called the window procedure.
    try {
        return control->Perform(message, wParam, lParam);
    } catch (...) {
        HandleException(control);
        return 0;
    }
}

} // namespace vcl

/*
 * Ties each window to its form through the window's user data: the creation parameter must be the
 * TCustomForm pointer, which WM_NCCREATE stores and later messages read back. From then on
 * messages go to the form's Dispatch, apart from the two that end the window or the form.
 */
#include "platform/vcl/form_window.h"

#include <set>

#include "platform/vcl/application.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/icons.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace vcl {

std::string TFormWindow::RegisterClassFor(const TCustomForm& form) {
    static std::set<std::string> registered;
    const std::string& name = form.ClassName();
    if (registered.insert(name).second) {
        win::WNDCLASSA wc{};
        wc.lpfnWndProc = &TFormWindow::Procedure;
        wc.hInstance = win::GetModuleHandleA(nullptr);
        wc.lpszClassName = name.c_str();
        win::RegisterClassA(&wc);
    }
    return name;
}

win::LRESULT TFormWindow::Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                    win::LPARAM lParam) {
    if (message == win::WM_NCCREATE) {
        auto* create = reinterpret_cast<const win::CREATESTRUCTA*>(lParam);
        win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA,
                               reinterpret_cast<win::LONG_PTR>(create->lpCreateParams));
        return win::TRUE;
    }
    auto* form = reinterpret_cast<TCustomForm*>(win::GetWindowLongPtrA(hwnd, win::GWLP_USERDATA));
    // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE, when no form is
    // stored yet.
    if (!form)
        return win::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == win::WM_NCDESTROY) {
        form->handle_ = nullptr;
        return 0;
    }
    // The form is gone after the delete, so this branch must return without touching it.
    if (message == CM_RELEASE) {
        delete form;
        return 0;
    }
    // C++ exceptions must not unwind into the system code that called this procedure, so every one
    // stops here.
    try {
        TMessage m;
        m.Msg = message;
        m.WParam = wParam;
        m.LParam = lParam;
        form->Dispatch(m);
        return m.Result;
    } catch (...) {
        HandleException(form);
        return 0;
    }
}

} // namespace vcl

/*
 * Ties a hidden window, the message loop and the main form together. The constructor passes itself
 * to the window, whose procedure finds the object again through the window's user data. Run pumps
 * messages until ProcessMessage takes WM_QUIT, which is what sets terminated_. Exceptions caught
 * in the window procedure go to HandleException, which rethrows the current one to sort it and so
 * works only inside a catch block.
 */
#include "platform/vcl/application.h"

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/icons.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

constexpr const char* kClassName = "TApplication";

// The message of any exception, as the library's exceptions carry it.
Exception AsLibraryException() {
    // Rethrowing lets the type of the current exception choose the branch; with none being
    // handled, throw would end the process. A derived library exception is returned as a plain
    // Exception.
    try {
        throw;
    } catch (const Exception& e) {
        return e;
    } catch (const std::exception& e) {
        return Exception(e.what());
    } catch (...) {
        return Exception("Unknown exception");
    }
}

std::string WithFullStop(std::string message) {
    // "Disk full" gains a stop, while "Stop!" does not, as '!' (33) sorts before '.' (46). The
    // test for empty comes first because back() needs a character.
    if (!message.empty() && message.back() > '.')
        message += '.';
    return message;
}

} // namespace

VCL_PUBLISH(TApplication) {}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    // With several application objects, the first one stays the global.
    if (!Application)
        Application = this;
    // The static makes the class registration run once per process, however many objects are made.
    static const bool registered = [] {
        win::WNDCLASSA wc{};
        wc.lpfnWndProc = &TApplication::Procedure;
        wc.hInstance = win::GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        return win::RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    handle_ = win::CreateWindowExA(0, kClassName, "", win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU, 0, 0,
                                   0, 0, nullptr, nullptr, win::GetModuleHandleA(nullptr), this);
}

TApplication::~TApplication() {
    // Owned components go first, while the window and the global pointer are still there for their
    // destructors.
    DestroyComponents();
    if (handle_) {
        // With the pointer cleared, messages sent during DestroyWindow get the default handling
        // and cannot reach an object that is being destroyed.
        win::SetWindowLongPtrA(handle_, win::GWLP_USERDATA, 0);
        win::DestroyWindow(handle_);
    }
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    win::SetWindowTextA(handle_, title.c_str());
}

void TApplication::FormCreated(TComponent* component) {
    auto* form = dynamic_cast<TCustomForm*>(component);
    if (form && !mainForm_) {
        // mainForm_ is set only after Handle() has returned, so an exception from it leaves no
        // main form. Later forms and components that are not forms change nothing.
        form->Handle();
        mainForm_ = form;
    }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Forgetting a removed main form keeps Run and the close request from using a dangling
    // pointer.
    if (operation == opRemove && component == mainForm_)
        mainForm_ = nullptr;
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    if (showMainForm_)
        mainForm_->Show();
    while (!terminated_)
        HandleMessage();
}

bool TApplication::ProcessMessage() {
    win::MSG msg;
    if (!win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE))
        return false;
    // The quit message is consumed here, even by a nested ProcessMessages, so the flag is what
    // tells Run's loop to end.
    if (msg.message == win::WM_QUIT) {
        terminated_ = true;
    } else {
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) {
    }
}

void TApplication::HandleMessage() {
    // With an empty queue this only waits; the message that ends the wait is taken by the next
    // call, which Run's loop makes.
    if (!ProcessMessage())
        win::WaitMessage();
}

void TApplication::Terminate() {
    // The quit message goes to the calling thread's queue, so this belongs on the thread that runs
    // the loop.
    win::PostQuitMessage(0);
}

void TApplication::HandleException(TObject* sender) {
    try {
        // EAbort is caught ahead of the catch-all so that it ends here without a box or an event.
        throw;
    } catch (const EAbort&) {
        return;
    } catch (...) {
        Exception exception = AsLibraryException();
        if (onException_)
            onException_(sender, exception);
        else
            ShowException(exception);
    }
}

void TApplication::ShowException(const Exception& exception) {
    MessageBox(WithFullStop(exception.Message()), title_, win::MB_OK | win::MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, win::UINT flags) {
    return win::MessageBoxA(win::GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

bool TApplication::Active() const {
    return win::ApplicationIsActive();
}

win::LRESULT TApplication::Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                     win::LPARAM lParam) {
    // The object pointer given to CreateWindowExA arrives here and is stored for later messages;
    // one that comes earlier finds null and gets the default handling.
    if (message == win::WM_NCCREATE) {
        auto* create = reinterpret_cast<const win::CREATESTRUCTA*>(lParam);
        win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA,
                               reinterpret_cast<win::LONG_PTR>(create->lpCreateParams));
        return win::TRUE;
    }
    auto* application = reinterpret_cast<TApplication*>(win::GetWindowLongPtrA(hwnd, win::GWLP_USERDATA));
    if (application && message == win::WM_ACTIVATEAPP) {
        // Handlers run inside a window procedure, so their exceptions are dealt with here and do
        // not unwind through the window system's code.
        try {
            if (wParam)
                application->onActivate_(application);
            else
                application->onDeactivate_(application);
        } catch (...) {
            application->HandleException(application);
        }
        return 0;
    }
    // The system's close request to the program closes its main form, whose handlers end it.
    if (application && message == win::WM_CLOSE) {
        try {
            if (application->mainForm_)
                application->mainForm_->Close();
        } catch (...) {
            application->HandleException(application);
        }
        return 0;
    }
    return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Without an application there is no OnException to ask and no title to show, but EAbort stays
// silent here too. As in the method, the caller must be inside a catch block.
void HandleException(TObject* sender) {
    if (Application) {
        Application->HandleException(sender);
        return;
    }
    try {
        throw;
    } catch (const EAbort&) {
    } catch (...) {
        win::MessageBoxA(win::GetActiveWindow(), WithFullStop(AsLibraryException().Message()).c_str(),
                         nullptr, win::MB_OK | win::MB_ICONSTOP);
    }
}

} // namespace vcl

/*
 * Runs the life of a form and its platform window: creation from a description, showing, closing,
 * modal loops and focus. LoadForm reads the description first and creates the window after it, so
 * the window starts with the described style and bounds. From then on the window is the authority
 * on position and size: setters call the platform, and the messages that come back through
 * DefaultHandler update the stored values. Visibility changes pass through SetVisible and
 * ShowingChanged, which run the handlers and notify observers. Closing goes through CloseQuery and
 * DoClose, with a separate path for modal forms.
 */
#include "platform/vcl/custom_form.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/form_input.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_resources.h"
#include "platform/vcl/form_window.h"
#include "platform/vcl/observers.h"
#include "platform/vcl/placement.h"
#include "platform/vcl/screen.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/windows.h"

namespace vcl {

VCL_PUBLISH(TCustomForm) {}

// The fields are set directly because no window exists to be told. The icon callback does nothing
// until there is a handle; CreateHandle sends the icon that was set before then.
TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner), input_(std::make_unique<TFormInput>(*this)), icon_(std::make_unique<TIcon>()) {
    visible_ = false;
    parentFont_ = false;
    parentColor_ = false;
    parentShowHint_ = false;
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    icon_->SetOnChange(TNotifyEvent([this](TObject*) {
        if (handle_)
            win::SendMessageA(handle_, win::WM_SETICON, win::ICON_BIG, win::LPARAM(icon_->Handle().value));
    }));
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    PlacementChanged(); // its controls, destroyed after it, no longer lie on a form
    Screen->RemoveForm(this);
    // DestroyWindow sends messages before it returns. Clearing handle_ and the window's user data
    // first keeps those messages from finding a form that is half destroyed.
    if (handle_) {
        win::HWND hwnd = handle_;
        handle_ = nullptr;
        win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA, 0);
        win::DestroyWindow(hwnd);
    }
}

void TCustomForm::BeforeDestruction() {
    // The flag makes the announcement happen once even if this is called again. Observers hear of
    // it before OnDestroy runs, while the form and its controls are still whole.
    if (!destroyAnnounced_) {
        destroyAnnounced_ = true;
        Screen->RemoveForm(this);
        NotifyForm(*this, TFormEvent::Destroyed);
        RunHandler(onDestroy_);
    }
    TWinControl::BeforeDestruction();
}

// An exception stops here, so a failing OnCreate, OnShow or OnHide does not cut short the steps
// that follow it in the caller.
void TCustomForm::RunHandler(const TNotifyEvent& handler) {
    try {
        handler(this);
    } catch (...) {
        HandleException(this);
    }
}

void TCustomForm::LoadForm() {
    const TFormResource* resource = FindFormResource(ClassName());
    if (!resource)
        throw EResNotFound("Resource " + ClassName() + " not found");
    // The description is found by class name, and its errors leave this method before a window is
    // created or OnCreate runs.
    TFormReader(*this, resource->fileName).Read(resource->text);
    Handle();
    RunHandler(onCreate_);
    // While the description loads, SetVisible only records the flag, so the showing is made up for
    // here. If OnCreate has already shown the form, the window is visible and OnShow must not run
    // a second time.
    if (Visible() && !win::IsWindowVisible(handle_))
        ShowingChanged();
}

win::HWND TCustomForm::Handle() {
    if (!handle_)
        CreateHandle();
    return handle_;
}

// The window is created without WS_VISIBLE and stays hidden until ShowingChanged. Passing this as
// the last argument hands the form to the window procedure in the creation messages. On failure
// handle_ is not assigned and the exception reaches the caller.
void TCustomForm::CreateHandle() {
    std::string className = TFormWindow::RegisterClassFor(*this);
    win::HWND hwnd = win::CreateWindowExA(WindowExStyle(), className.c_str(), Caption().c_str(),
                                          WindowStyle(), Left(), Top(), Width(), Height(), nullptr, nullptr,
                                          win::GetModuleHandleA(nullptr), this);
    if (!hwnd)
        throw EInvalidOperation("Error creating window for " + ClassName());
    handle_ = hwnd;
    if (icon_->Handle())
        win::SendMessageA(handle_, win::WM_SETICON, win::ICON_BIG, win::LPARAM(icon_->Handle().value));
    NotifyForm(*this, TFormEvent::Created);
}

// Derives the style from the border style and icons alone. With bsSizeable and the default icons
// it yields caption, thick frame, system menu and both boxes; bsDialog with the same icons gets
// the system menu but no boxes.
win::DWORD TCustomForm::WindowStyle() const {
    win::DWORD style = 0;
    switch (borderStyle_) {
    case bsNone:
        style = win::WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        style = win::WS_CAPTION | win::WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        style = win::WS_CAPTION | win::WS_THICKFRAME;
        break;
    case bsDialog:
        style = win::WS_POPUP | win::WS_CAPTION;
        break;
    }
    if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu))
        style |= win::WS_SYSMENU;
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
        if (borderIcons_.Contains(biMinimize))
            style |= win::WS_MINIMIZEBOX;
        if (borderIcons_.Contains(biMaximize))
            style |= win::WS_MAXIMIZEBOX;
    }
    return style;
}

win::DWORD TCustomForm::WindowExStyle() const {
    win::DWORD exStyle = 0;
    if (borderStyle_ == bsDialog)
        exStyle |= win::WS_EX_DLGMODALFRAME;
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin)
        exStyle |= win::WS_EX_TOOLWINDOW;
    if (formStyle_ == fsStayOnTop)
        exStyle |= win::WS_EX_TOPMOST;
    return exStyle;
}

// Growing an empty client rectangle by the frame moves its left and top edges below zero, hence
// the signs: a result of {-8, -31, 8, 8} becomes insets of 8, 31, 8 and 8. The FALSE argument says
// that the window has no menu bar.
TRect TCustomForm::FrameInsets() const {
    win::RECT frame{0, 0, 0, 0};
    win::AdjustWindowRectEx(&frame, WindowStyle(), win::FALSE, WindowExStyle());
    return {-frame.left, -frame.top, frame.right, frame.bottom};
}

void TCustomForm::ApplyWindowStyle() {
    PlacementChanged(); // the frame around the client area follows the style
    if (handle_) {
        // WindowStyle knows nothing of the window's current state, so these bits are carried over.
        // Without them a visible, maximized or disabled window would lose that mark when its
        // border changes.
        win::DWORD visible = win::DWORD(win::GetWindowLongA(handle_, win::GWL_STYLE)) &
                             (win::WS_VISIBLE | win::WS_MINIMIZE | win::WS_MAXIMIZE | win::WS_DISABLED);
        win::SetWindowLongA(handle_, win::GWL_STYLE, win::LONG(WindowStyle() | visible));
        win::SetWindowLongA(handle_, win::GWL_EXSTYLE, win::LONG(WindowExStyle()));
    }
    Realign();
    Invalidate();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    ApplyWindowStyle();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_)
        return;
    borderIcons_ = icons;
    ApplyWindowStyle();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_)
        return;
    formStyle_ = style;
    // The topmost state of an existing window changes through SetWindowPos, not by writing the
    // extended style. Without a window, WindowExStyle applies it at creation.
    if (handle_)
        win::SetWindowPos(handle_, style == fsStayOnTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

// The user can minimize or maximize a window without SetWindowState, so a visible window is asked
// directly. For a hidden form the stored value is the state that it will be shown in.
TWindowState TCustomForm::WindowState() const {
    if (handle_ && win::IsWindowVisible(handle_)) {
        if (win::IsIconic(handle_))
            return wsMinimized;
        if (win::IsZoomed(handle_))
            return wsMaximized;
        return wsNormal;
    }
    return windowState_;
}

void TCustomForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (handle_ && win::IsWindowVisible(handle_))
        win::ShowWindow(handle_, state == wsMinimized   ? win::SW_MINIMIZE
                                 : state == wsMaximized ? win::SW_MAXIMIZE
                                                        : win::SW_RESTORE);
}

// With a window, nothing is stored here; UpdateBoundsFromWindow records what the window really
// became, which may differ from the request.
void TCustomForm::SetBounds(int left, int top, int width, int height) {
    if (!handle_) {
        TWinControl::SetBounds(left, top, width, height);
        return;
    }
    // The window answers with WM_MOVE and WM_SIZE, after WM_GETMINMAXINFO had its say.
    win::SetWindowPos(handle_, nullptr, left, top, width, height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void TCustomForm::UpdateBoundsFromWindow() {
    win::RECT rect;
    // The base method is called by name because the form's own SetBounds would move the window
    // again. Edges 100 and 420 give a width of 320.
    if (win::GetWindowRect(handle_, &rect))
        TWinControl::SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void TCustomForm::TextChanged() {
    if (handle_)
        win::SetWindowTextA(handle_, Caption().c_str());
    TWinControl::TextChanged();
}

void TCustomForm::SetVisible(bool visible) {
    if (visible == Visible())
        return;
    PlacementChanged(); // a form placed inside another control shows or hides there too
    visible_ = visible;
    if (!ComponentState().Contains(csLoading))
        ShowingChanged();
}

// OnShow runs before the window appears, so the handler can still prepare the form.
void TCustomForm::ShowingChanged() {
    if (Visible()) {
        RunHandler(onShow_);
        // OnShow may have hidden the form again. That nested call has already done the hiding, and
        // going on would show the window against the flag.
        if (!Visible())
            return;
        // Centring is repeated at every showing: a form 320 wide on a screen of 1024 gets Left
        // 352.
        if (position_ == poScreenCenter)
            SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        win::ShowWindow(Handle(), windowState_ == wsMinimized   ? win::SW_SHOWMINIMIZED
                                  : windowState_ == wsMaximized ? win::SW_SHOWMAXIMIZED
                                                                : win::SW_SHOWNORMAL);
        Invalidate();
        NotifyForm(*this, TFormEvent::Shown);
    } else {
        RunHandler(onHide_);
        if (handle_)
            win::ShowWindow(handle_, win::SW_HIDE);
        NotifyForm(*this, TFormEvent::Hidden);
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    if (handle_ && Visible())
        win::BringWindowToTop(handle_);
}

// The answer starts as true, so only a handler that clears it keeps the form open.
bool TCustomForm::CloseQuery() {
    bool canClose = true;
    onCloseQuery_(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // Only the result is set; the loop in ShowModal sees it and lets CloseModal ask the handlers,
    // so they are not asked twice.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // For the main form any action but caNone ends the application, whether the handler chose to
    // hide, minimize or free.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

// The message is posted, not sent, so the method that is running on the form can finish before the
// form goes. Handle() creates the window if there is none to post to.
void TCustomForm::Release() {
    win::PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

// Confirms a result that ends the modal loop. A refusal by CloseQuery, caNone from OnClose or an
// exception resets it to mrNone, and the loop goes on. With caFree the release is only posted, so
// ShowModal can still use the form as it returns.
void TCustomForm::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            modalResult_ = mrNone;
        else if (action == caFree)
            Release();
    } catch (...) {
        modalResult_ = mrNone;
        HandleException(this);
    }
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (!Application)
        throw EInvalidOperation("Modal forms need the application object");
    modal_ = true;
    win::HWND previousActive = win::GetActiveWindow();
    // The other windows of the thread take no input meanwhile.
    std::vector<win::HWND> disabled;
    // Only windows that are visible and enabled now are disabled and remembered. One that was
    // already disabled, as by an outer modal form, is thus not enabled by mistake at the end.
    for (win::HWND hwnd : win::TopLevelWindows())
        if (hwnd != Handle() && win::IsWindowVisible(hwnd) && win::IsWindowEnabled(hwnd) &&
            win::GetWindowThreadProcessId(hwnd, nullptr) == win::GetCurrentThreadId()) {
            win::EnableWindow(hwnd, win::FALSE);
            disabled.push_back(hwnd);
        }
    modalResult_ = mrNone;
    Show();
    do {
        Application->HandleMessage();
        // Termination sets the result without CloseModal, so no handler can hold the loop open.
        if (Application->Terminated())
            modalResult_ = mrCancel;
        else if (modalResult_ != mrNone)
            CloseModal();
    } while (modalResult_ == mrNone);
    // The result is copied first because Hide runs OnHide, which may change the property.
    TModalResult result = modalResult_;
    Hide();
    for (win::HWND hwnd : disabled)
        win::EnableWindow(hwnd, win::TRUE);
    if (previousActive && win::IsWindow(previousActive))
        win::SetActiveWindow(previousActive);
    modal_ = false;
    return result;
}

bool TCustomForm::Active() const {
    return Screen->ActiveForm() == this;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_)
        return;
    // During loading the control is only recorded: no focus check is made and no handlers run.
    if (ComponentState().Contains(csLoading)) {
        activeControl_ = control;
        return;
    }
    if (control && (control->ParentForm() != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TWinControl* previous = activeControl_;
    activeControl_ = control;
    // Exits run from the old control up to the common container, enters from there down to the new one.
    std::vector<TWinControl*> entering;
    // For a move from Edit1 to Edit2 in one Panel1, entering holds Edit2 and Panel1. Edit1 exits,
    // the walk stops at Panel1, and only Edit2 enters, since Panel1 already contained the previous
    // control.
    for (TWinControl* c = control; c && c != this; c = c->Parent())
        entering.push_back(c);
    for (TWinControl* c = previous; c && c != this; c = c->Parent()) {
        if (std::find(entering.begin(), entering.end(), c) != entering.end())
            break;
        c->Invalidate();
        c->DoExit();
        // A handler may have moved the focus itself. That nested call has run its own exits and
        // enters, so this one gives up; the loop below checks the same.
        if (activeControl_ != control)
            return;
    }
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        if (previous && (*it)->ContainsControl(previous))
            continue;
        (*it)->Invalidate();
        (*it)->DoEnter();
        if (activeControl_ != control)
            return;
    }
}

// Walks the tab order in a circle, at most once round, and leaves the focus alone when no other
// control can take it.
void TCustomForm::SelectNext(TWinControl* current, bool forward) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return;
    int count = int(list.size());
    int start = int(std::find(list.begin(), list.end(), current) - list.begin());
    // A control not in the list, or null, starts just outside it: with 3 controls, going forward
    // from -1 tries index 0 first, and going back from 3 tries index 2.
    if (start == count)
        start = forward ? -1 : count;
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again: one step back from 0 among 3 gives -1, then 2.
        int index = ((forward ? start + step : start - step) % count + count) % count;
        TWinControl* candidate = list[size_t(index)];
        if (candidate != current && candidate->TabStop() && candidate->CanFocus()) {
            SetActiveControl(candidate);
            return;
        }
    }
}

void TCustomForm::SetDropDownControl(TWinControl* control) {
    input_->SetDropDown(control);
}

TWinControl* TCustomForm::DropDownControl() const {
    return input_->DropDown();
}

void TCustomForm::ControlLosingInput(TControl* control) {
    input_->Forget(*control);
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed || !activeControl_ || !windowed->ContainsControl(activeControl_))
        return;
    // While the control or the form is being destroyed, the pointer is just dropped, because
    // SetActiveControl would run exit handlers on objects that are going away.
    if (control->ComponentState().Contains(csDestroying) || ComponentState().Contains(csDestroying))
        activeControl_ = nullptr;
    else
        SetActiveControl(nullptr);
}

// Clears the pointer when the focused component is removed, so it cannot dangle.
void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == activeControl_)
        activeControl_ = nullptr;
}

void TCustomForm::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    // Returning here keeps the message from DefWindowProcA, which would destroy the window
    // whatever the close handlers decided.
    case win::WM_CLOSE:
        Close();
        return;
    case win::WM_ACTIVATE:
        if (win::LOWORD(message.WParam) != win::WA_INACTIVE) {
            Screen->FormActivated(this);
            // The active form is checked again because activation can run handlers that move it
            // elsewhere. The first control in tab order that can take the focus gets it if none
            // has it.
            if (!activeControl_ && Screen->ActiveForm() == this)
                SelectNext(nullptr, true);
        }
        break;
    case win::WM_MOVE:
    case win::WM_SIZE:
        UpdateBoundsFromWindow();
        return;
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONUP:
    case win::WM_MBUTTONDBLCLK:
        input_->Mouse(message.Msg, message.WParam, message.LParam);
        return;
    case win::WM_KEYDOWN:
        input_->Key(win::WORD(message.WParam));
        return;
    default:
        break;
    }
    // Reached by WM_ACTIVATE and by messages not handled above; the guard covers a form without a
    // window.
    if (handle_)
        message.Result = win::DefWindowProcA(handle_, message.Msg, message.WParam, message.LParam);
}

} // namespace vcl

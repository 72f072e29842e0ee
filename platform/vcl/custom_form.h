// Forms: top-level windows holding controls. Each form owns a platform window (CreateWindowExA of a
// class named like the form's class); its window procedure dispatches to the form, whose controls get
// the mouse and keyboard by hit-testing and focus.
//
// A form class publishes its handlers and control fields, then reads its description:
//
//   TfrmAnalogInp::TfrmAnalogInp(TComponent* owner) : TForm(owner) {
//       PublishHandler("FormCreate", &TfrmAnalogInp::FormCreate);
//       PublishHandler("SliderChange", &TfrmAnalogInp::SliderChange);
//       PublishField("chkLink12", &TfrmAnalogInp::chkLink12);
//       RegisterMessageHandler(win::WM_GETMINMAXINFO, &TfrmAnalogInp::WMGetMinMaxInfo);
//       LoadForm(); // last: reads the description "TfrmAnalogInp", then runs OnCreate
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/icon.h"
#include "platform/vcl/published_handlers.h"
#include "platform/vcl/win_control.h"

namespace vcl {

class TFormInput;

using TCloseEvent = Event<TObject*, TCloseAction&>;
using TCloseQueryEvent = Event<TObject*, bool&>;

// Posted to a form by Release; the form frees itself when it arrives.
inline constexpr win::UINT CM_RELEASE = 0xB000 + 33;

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)

    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    void BeforeDestruction() override;
    TCustomForm* AsCustomForm() const override { return const_cast<TCustomForm*>(this); }

    template <class C, class... Args> void PublishHandler(std::string name, void (C::*method)(Args...)) {
        handlers_.Publish(std::move(name), static_cast<C*>(this), method);
    }
    // A field that the description's component of that name fills, before any handler runs.
    template <class C, class T> void PublishField(std::string name, T* C::*field) {
        fields_.push_back({std::move(name), &T::StaticClassInfo, [this, field](TComponent* component) {
                               static_cast<C*>(this)->*field = As<T>(component);
                           }});
    }
    const TPublishedHandlers& PublishedHandlers() const { return handlers_; }
    // Reads the description registered for the form's class, creates the window and runs OnCreate
    // (which shows the form when the description made it visible). Errors in the description raise
    // EParserError, EClassNotFound or EReadError before any handler runs; an exception of OnCreate
    // goes to the application's default handling and the form stays.
    void LoadForm();

    win::HWND Handle() override;
    bool HandleAllocated() const override { return bool(handle_); }

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    bool Showing() const override { return Visible(); }
    void Show();
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery, then runs OnClose with the default action caHide and does what it says;
    // closing the main form ends the application. A modal form just gets ModalResult mrCancel.
    void Close();
    // Shows the form and handles messages until ModalResult is set; hides it and returns the result.
    TModalResult ShowModal();
    // Frees the form once the message being handled now is done.
    void Release();
    bool CloseQuery();

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TIcon* Icon() const { return icon_.get(); }
    void SetIcon(const TIcon* icon) { icon_->Assign(icon); }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Modal() const { return modal_; }
    // The form is the active form of the application.
    bool Active() const;
    // Design values kept with descriptions; they change nothing here.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int value) { textHeight_ = value; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool value) { oldCreateOrder_ = value; }
    bool Scaled() const { return scaled_; }
    void SetScaled(bool value) { scaled_ = value; }

    // The control with the focus; setting it runs OnExit and OnEnter along the way (EInvalidOperation
    // for a control that cannot take the focus).
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control) { SetActiveControl(control); }
    // Moves the focus to the next (or previous) control in tab order that can take it.
    void SelectNext(TWinControl* current, bool forward);
    // The control whose list is dropped down over the form (a combo box's), or null; it gets the next
    // mouse click wherever it lands.
    void SetDropDownControl(TWinControl* control);
    TWinControl* DropDownControl() const;

    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void SetOnCreate(const TNotifyEvent& handler) { onCreate_ = handler; }
    const TNotifyEvent& OnDestroy() const { return onDestroy_; }
    void SetOnDestroy(const TNotifyEvent& handler) { onDestroy_ = handler; }
    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(const TNotifyEvent& handler) { onShow_ = handler; }
    const TNotifyEvent& OnHide() const { return onHide_; }
    void SetOnHide(const TNotifyEvent& handler) { onHide_ = handler; }
    const TCloseEvent& OnClose() const { return onClose_; }
    void SetOnClose(const TCloseEvent& handler) { onClose_ = handler; }
    const TCloseQueryEvent& OnCloseQuery() const { return onCloseQuery_; }
    void SetOnCloseQuery(const TCloseQueryEvent& handler) { onCloseQuery_ = handler; }
    const TNotifyEvent& OnActivate() const { return onActivate_; }
    void SetOnActivate(const TNotifyEvent& handler) { onActivate_ = handler; }
    const TNotifyEvent& OnDeactivate() const { return onDeactivate_; }
    void SetOnDeactivate(const TNotifyEvent& handler) { onDeactivate_ = handler; }

protected:
    TRect FrameInsets() const override;
    void DefaultHandler(TMessage& message) override;
    void TextChanged() override;
    void ControlLosingInput(TControl* control) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void DoClose(TCloseAction& action) { onClose_(this, action); }
    virtual void Activate() { onActivate_(this); }
    virtual void Deactivate() { onDeactivate_(this); }

private:
    friend class TScreen;
    friend class TFormReader;
    friend class TFormWindow;

    struct Field {
        std::string name;
        const TClassInfo& (*classInfo)();
        std::function<void(TComponent*)> bind;
    };

    void CreateHandle();
    win::DWORD WindowStyle() const;
    win::DWORD WindowExStyle() const;
    void ApplyWindowStyle();
    void UpdateBoundsFromWindow();
    void ShowingChanged();
    void CloseModal();
    // Runs a handler of the form's life; its exception goes to the default handling.
    void RunHandler(const TNotifyEvent& handler);

    TPublishedHandlers handlers_;
    std::vector<Field> fields_;
    std::unique_ptr<TFormInput> input_;
    std::unique_ptr<TIcon> icon_;
    win::HWND handle_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool oldCreateOrder_ = false;
    bool scaled_ = true;
    TWinControl* activeControl_ = nullptr;
    bool destroyAnnounced_ = false;

    TNotifyEvent onCreate_;
    TNotifyEvent onDestroy_;
    TNotifyEvent onShow_;
    TNotifyEvent onHide_;
    TCloseEvent onClose_;
    TCloseQueryEvent onCloseQuery_;
    TNotifyEvent onActivate_;
    TNotifyEvent onDeactivate_;
};

} // namespace vcl

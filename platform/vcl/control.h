// Controls: components with a parent, a place and a look. Controls have no windows of their own: the
// form owns the only window and routes mouse and keyboard input to the control under the pointer or
// with the focus. Geometry is in the parent's client coordinates; ClientOrigin and ClientToScreen give
// screen coordinates. Every visible change reports the control's area to the invalidation observer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vcl/component.h"
#include "platform/vcl/control_types.h"
#include "platform/vcl/event.h"
#include "platform/vcl/font.h"
#include "platform/vcl/message.h"

namespace vcl {

class TCanvas;
class TCustomForm;
class TWinControl;

// csOpaque: painting the control covers every pixel of its bounds, so whatever lies behind it need
// not be painted first.
enum TControlStyleItem {
    csCaptureMouse,
    csClickEvents,
    csSetCaption,
    csDoubleClicks,
    csAcceptsControls,
    csOpaque
};
using TControlStyle = TSet<TControlStyleItem>;

using TMouseEvent = Event<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = Event<TObject*, TShiftState, int, int>;

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)

    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form the control lies on, or null.
    TCustomForm* ParentForm() const;
    // This control as a form, or null: lets ParentForm, which every repaint request runs, do without a
    // dynamic cast.
    virtual TCustomForm* AsCustomForm() const { return nullptr; }
    // This control as a container, or null: the same for the screen's walks over the controls.
    virtual TWinControl* AsWinControl() const { return nullptr; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }

    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int width) { SetWidth(width + width_ - ClientWidth()); }
    virtual void SetClientHeight(int height) { SetHeight(height + height_ - ClientHeight()); }
    // Screen coordinates of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;
    // The whole control in screen coordinates.
    TRect ScreenBounds() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and on a parent that shows.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& caption) { SetText(caption); }
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& text);

    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* font) { font_->Assign(font); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int helpContext) { helpContext_ = helpContext; }
    TControlStyle ControlStyle() const { return controlStyle_; }

    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(const TNotifyEvent& handler) { onClick_ = handler; }
    const TNotifyEvent& OnDblClick() const { return onDblClick_; }
    void SetOnDblClick(const TNotifyEvent& handler) { onDblClick_ = handler; }
    const TMouseEvent& OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(const TMouseEvent& handler) { onMouseDown_ = handler; }
    const TMouseMoveEvent& OnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(const TMouseMoveEvent& handler) { onMouseMove_ = handler; }
    const TMouseEvent& OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(const TMouseEvent& handler) { onMouseUp_ = handler; }
    const TNotifyEvent& OnResize() const { return onResize_; }
    void SetOnResize(const TNotifyEvent& handler) { onResize_ = handler; }

    // Reports the control's area for painting again.
    void Invalidate();
    void Repaint() { Invalidate(); }
    // Moves the control to the end (front) or start (back) of its group among the parent's children.
    void BringToFront();
    void SendToBack();

    // Controls that draw themselves do it here, on a canvas in their own coordinates; the screen
    // draws the others (buttons, check boxes, edits ...) in the system's look.
    virtual bool PaintsItself() const { return false; }
    virtual void Paint(TCanvas& canvas);

    // Runs the message through the handlers registered for its number, then the default handling.
    win::LRESULT Perform(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    void Dispatch(TMessage& message);
    template <class C> void RegisterMessageHandler(win::UINT message, void (C::*handler)(TMessage&)) {
        messageHandlers_.Register(message,
                                  [this, handler](TMessage& m) { (static_cast<C*>(this)->*handler)(m); });
    }
    // From a message handler: what would have happened without it.
    void Inherited(TMessage& message);

    void SetName(const std::string& name) override;

protected:
    // The dynamic methods of input. The defaults raise the events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Raises OnClick (also when code changes what a click would change, as for a check box).
    virtual void Click();
    virtual void DblClick();
    // The user clicked the control: released the left button over it after pressing it there, or
    // pressed Space while it had the focus. A check box toggles, a radio button checks itself.
    virtual void UserClick() { Click(); }
    virtual void Resize();
    // Messages no handler took.
    virtual void DefaultHandler(TMessage& message);

    void SetControlStyle(TControlStyle style);
    // The look changed: paint again.
    virtual void Changed() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }
    virtual void VisibleChanged();
    virtual void EnabledChanged() { Invalidate(); }
    virtual void FontChanged();
    virtual void ColorChanged() { Invalidate(); }
    virtual void ShowHintChanged() {}
    // Asks the parent to place the aligned controls again, this one first among its equals.
    void RequestAlign();
    // Takes the parent's font, colour and hint setting where the control follows its parent.
    virtual void FollowParent();
    // After a change of size (not while loading: the resize event).
    virtual void SizeChanged();

private:
    friend class TWinControl;
    friend class TCustomForm;
    friend class TFormInput;

    TWinControl* parent_ = nullptr;
    // ParentForm as of placement generation formGeneration_ (0: never worked out).
    mutable TCustomForm* form_ = nullptr;
    mutable std::uint64_t formGeneration_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    int helpContext_ = 0;
    TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    bool clicked_ = false;
    TMessageHandlers messageHandlers_;

    TNotifyEvent onClick_;
    TNotifyEvent onDblClick_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
    TNotifyEvent onResize_;
};

} // namespace vcl

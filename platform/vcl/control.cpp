/*
 * Holds a control's geometry, look and tie to its parent, and turns changes and input into repaint
 * requests, realignment and events. Setters such as SetText and SetColor return early when nothing
 * changes, store the value and then call a virtual hook that derived classes can extend. Font,
 * colour and hint setting each have a flag for following the parent, and FollowParent copies the
 * parent's value where the flag is set. Messages run from Perform through Dispatch to the
 * registered handlers, with DefaultHandler as the last stop.
 */
#include "platform/vcl/control.h"

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/custom_form.h"
#include "platform/vcl/observers.h"
#include "platform/vcl/placement.h"
#include "platform/vcl/win_control.h"

namespace vcl {

VCL_PUBLISH(TControl) {
    p.Property("Left", &TControl::Left, &TControl::SetLeft);
    p.Property("Top", &TControl::Top, &TControl::SetTop);
    p.Property("Width", &TControl::Width, &TControl::SetWidth);
    p.Property("Height", &TControl::Height, &TControl::SetHeight);
    p.Property("Cursor", &TControl::Cursor, &TControl::SetCursor);
    p.Property("Hint", &TControl::Hint, &TControl::SetHint);
    p.Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext);
}

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    // Edits made directly on the font object also arrive here, so FontChanged sees them without
    // going through SetFont.
    font_->SetOnChange(TNotifyEvent([this](TObject*) { FontChanged(); }));
}

TControl::~TControl() {
    // In a destructor this call resolves to TControl::SetParent, not to an override in a derived
    // class.
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    // The old parent lets go before the new one takes the control, so it is never a child of both.
    // parent_ is not written here; the linking is left to the two parents.
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
    // The walk to the topmost control is repeated only when the placement generation differs from
    // the one stored with the cached form. A null result is cached as well.
    if (formGeneration_ != PlacementGeneration()) {
        const TControl* control = this;
        while (control->parent_)
            control = control->parent_;
        form_ = control->AsCustomForm();
        formGeneration_ = PlacementGeneration();
    }
    return form_;
}

void TControl::SetControlStyle(TControlStyle style) {
    // Whether a control paints all of its bounds is kept with its parent's placements.
    if (style.Contains(csOpaque) != controlStyle_.Contains(csOpaque))
        PlacementChanged();
    controlStyle_ = style;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    bool resized = width != width_ || height != height_;
    // Reports the old area while the fields still hold it; the second call below reports the new
    // one. Moving Left from 10 to 50 thus repaints both the uncovered and the newly covered place.
    Invalidate();
    PlacementChanged();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    RequestAlign();
    // Uses the comparison made on entry, because the fields already hold the new size here. A mere
    // move raises no resize.
    if (resized)
        SizeChanged();
}

void TControl::SizeChanged() {
    if (!ComponentState().Contains(csLoading))
        Resize();
}

TPoint TControl::ClientOrigin() const {
    if (!parent_)
        return {left_, top_};
    // Adds up offsets along the chain of parents: with a parent origin of (100, 200), a control at
    // (10, 5) starts at (110, 205).
    TPoint origin = parent_->ClientOrigin();
    return {origin.X + left_, origin.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint point) const {
    TPoint origin = ClientOrigin();
    return {point.X + origin.X, point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
    TPoint origin = ClientOrigin();
    return {point.X - origin.X, point.Y - origin.Y};
}

TRect TControl::ScreenBounds() const {
    if (!parent_)
        return BoundsRect();
    TPoint origin = parent_->ClientOrigin();
    return BoundsRect().Offset(origin.X, origin.Y);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    TAlign old = align_;
    align_ = align;
    // Turning a top or bottom bar into a left or right one (or back) swaps its width and height.
    auto horizontal = [](TAlign a) { return a == alTop || a == alBottom; };
    auto vertical = [](TAlign a) { return a == alLeft || a == alRight; };
    // A 200 by 30 top bar turned into a left bar becomes 30 by 200. While loading, the size is
    // left as it was read.
    if (!ComponentState().Contains(csLoading) &&
        ((horizontal(old) && vertical(align)) || (vertical(old) && horizontal(align))))
        SetBounds(left_, top_, height_, width_);
    // Still needed after the swap, since changes such as alNone to alTop never reach SetBounds.
    RequestAlign();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    // Asked for while the old visibility still holds; VisibleChanged asks again under the new one.
    Invalidate();
    PlacementChanged();
    visible_ = visible;
    VisibleChanged();
    RequestAlign();
}

void TControl::VisibleChanged() {
    Invalidate();
    if (!visible_ && parent_)
        parent_->ControlLosingInput(this);
}

bool TControl::Showing() const {
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    EnabledChanged();
    if (!enabled_ && parent_)
        parent_->ControlLosingInput(this);
}

void TControl::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    TextChanged();
}

void TControl::SetName(const std::string& name) {
    // Worked out before the rename, while the old name can still be compared with the text. A
    // control named and captioned "Button1" gets both changed to "Button2", while a caption set by
    // hand stays.
    bool captionFollows =
        controlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) && Name() == text_;
    TComponent::SetName(name);
    if (captionFollows)
        SetText(name);
}

void TControl::FontChanged() {
    // A font change counts as the control's own choice and stops it following the parent.
    // FollowParent, which also ends up here when Assign reports a change, sets the flag again
    // afterwards.
    parentFont_ = false;
    Invalidate();
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == parentFont_)
        return;
    parentFont_ = parentFont;
    FollowParent();
}

void TControl::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == parentColor_)
        return;
    // Set before FollowParent, which takes the parent's colour at once when the flag is on.
    // Switching it off keeps the current colour.
    parentColor_ = parentColor;
    FollowParent();
}

void TControl::SetShowHint(bool showHint) {
    if (showHint == showHint_)
        return;
    showHint_ = showHint;
    parentShowHint_ = false;
    ShowHintChanged();
}

void TControl::SetParentShowHint(bool parentShowHint) {
    if (parentShowHint == parentShowHint_)
        return;
    parentShowHint_ = parentShowHint;
    FollowParent();
}

void TControl::FollowParent() {
    if (!parent_)
        return;
    if (parentFont_) {
        font_->Assign(parent_->Font());
        parentFont_ = true;
    }
    if (parentColor_) {
        // SetColor clears parentColor_ when the colour differs, so the flag has to be restored
        // after the call. The hint setting below works the same way.
        SetColor(parent_->Color());
        parentColor_ = true;
    }
    if (parentShowHint_) {
        SetShowHint(parent_->ShowHint());
        parentShowHint_ = true;
    }
}

void TControl::RequestAlign() {
    if (parent_)
        parent_->AlignControl(this);
}

void TControl::Invalidate() {
    // Asked first so that, with nobody observing, a change costs neither the form lookup nor the
    // bounds calculation.
    if (!InvalidationObserved())
        return;
    // A control that is loading, being destroyed or on no form reports nothing.
    auto state = ComponentState();
    if (state.Contains(csLoading) || state.Contains(csDestroying) || !ParentForm())
        return;
    NotifyInvalidated(*this, ScreenBounds());
}

void TControl::BringToFront() {
    if (parent_)
        parent_->MoveWithinGroup(this, true);
}

void TControl::SendToBack() {
    if (parent_)
        parent_->MoveWithinGroup(this, false);
}

void TControl::Paint(TCanvas&) {}

win::LRESULT TControl::Perform(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    TMessage m;
    m.Msg = message;
    m.WParam = wParam;
    m.LParam = lParam;
    // Handlers run before Perform returns, and the result is whatever they left in m.Result.
    Dispatch(m);
    return m.Result;
}

void TControl::Dispatch(TMessage& message) {
    messageHandlers_.Dispatch(message, [this](TMessage& m) { DefaultHandler(m); });
}

void TControl::Inherited(TMessage& message) {
    // Meant to be called from within a handler with the same message; DefaultHandler is passed
    // along again as the end of the chain.
    messageHandlers_.Inherited(message, [this](TMessage& m) { DefaultHandler(m); });
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    onMouseDown_(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    onMouseMove_(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    onMouseUp_(this, button, shift, x, y);
}

// An override that does not call this version keeps OnClick from being raised.
void TControl::Click() {
    onClick_(this);
}

void TControl::DblClick() {
    onDblClick_(this);
}

void TControl::Resize() {
    onResize_(this);
}

} // namespace vcl

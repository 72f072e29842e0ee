// Windowed controls: controls that hold other controls, take the keyboard focus and lay out their
// aligned children. Children are kept in the platform's child order: all non-windowed controls
// first, then all windowed ones, each group in insertion order (later ones lie in front).
#pragma once

#include <vector>

#include "platform/vcl/control.h"
#include "platform/win/types.h"

namespace vcl {

using TKeyEvent = Event<TObject*, win::WORD&, TShiftState>;

struct TChildPlace {
    TRect bounds;
    bool visible;
    bool opaque; // csOpaque: paints every pixel of its bounds
};

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)

    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    TWinControl* AsWinControl() const override { return const_cast<TWinControl*>(this); }

    int ControlCount() const { return int(graphicControls_.size() + winControls_.size()); }
    // EListError for an index outside 0 .. ControlCount - 1.
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The children's bounds and visibility, in child order, side by side: a walk that looks for the
    // children in an area reads this instead of every child. Valid until the next change of any
    // control's place (see placement.h).
    const std::vector<TChildPlace>& ChildPlaces() const;
    // Whether any child is opaque, as of ChildPlaces.
    bool AnyOpaqueChild() const;
    // Whether control is this control or lies inside it.
    bool ContainsControl(const TControl* control) const;
    // The direct child at a point of the client area, the frontmost first; windowed children lie in
    // front of the others and count only with allowWinControls.
    TControl* ControlAtPos(TPoint point, bool allowDisabled, bool allowWinControls = false) const;

    TPoint ClientOrigin() const override;
    TRect ClientRect() const override;

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool parentCtl3D);

    // The control's place in its parent's tab order, -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // Visible and enabled, and so are all its parents up to the form.
    bool CanFocus() const;
    // The control has the focus of its form.
    bool Focused() const;
    // EInvalidOperation when the control cannot take the focus.
    void SetFocus();
    // This control's windowed children in tab order, each followed by its own (depth first).
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    const TNotifyEvent& OnEnter() const { return onEnter_; }
    void SetOnEnter(const TNotifyEvent& handler) { onEnter_ = handler; }
    const TNotifyEvent& OnExit() const { return onExit_; }
    void SetOnExit(const TNotifyEvent& handler) { onExit_ = handler; }
    const TKeyEvent& OnKeyDown() const { return onKeyDown_; }
    void SetOnKeyDown(const TKeyEvent& handler) { onKeyDown_ = handler; }

    // Alignment waits while disabled (as while the control is read) and catches up at the end.
    void DisableAlign() { ++alignLevel_; }
    void EnableAlign();
    void Realign() { AlignControl(nullptr); }
    // Places the aligned children again; control (if aligned) goes first among those of its kind.
    void AlignControl(TControl* control);

    // A window for posting messages to the control: the form's own window for a form, otherwise a
    // hidden child of the form's window whose messages go to Perform. EInvalidOperation when the
    // control is on no form.
    virtual win::HWND Handle();
    virtual bool HandleAllocated() const { return bool(messageWindow_); }

    void Loaded() override;

protected:
    // Room the control's own frame takes at each side of its bounds (a panel's border).
    virtual TRect FrameInsets() const { return {}; }
    // The part of the client area that aligned children share.
    virtual TRect AlignArea() const { return ClientRect(); }
    virtual void AlignControls(TControl* first, TRect& area);

    // A key went to the focused control: OnKeyDown first; then, unless the handler cleared the key,
    // ControlKey (a track bar moves on arrows ...); true when the control used the key.
    virtual void KeyDown(win::WORD& key, TShiftState shift);
    virtual bool ControlKey(win::WORD key);
    // Enter and Escape are offered to every control of the form in tab order until one takes them
    // (the default and the cancel button).
    virtual bool DialogKey(win::WORD) { return false; }
    // The click that follows a drop-down (see TCustomForm::SetDropDownControl), in screen coordinates.
    virtual void DropDownClick(TPoint) {}
    // Whether a click focuses the control, as it does buttons, boxes and bars but not panels.
    virtual bool TakesFocusOnClick() const { return false; }
    virtual void DoEnter() { onEnter_(this); }
    virtual void DoExit() { onExit_(this); }

    void FontChanged() override;
    void ColorChanged() override;
    void ShowHintChanged() override;
    void FollowParent() override;
    void SizeChanged() override;
    // A child (or this control) stops taking input: hidden, disabled or taken away.
    virtual void ControlLosingInput(TControl* control);
    void MoveWithinGroup(TControl* control, bool toFront);
    // Aligned or not, the windowed controls with a TabOrder read while loading take their places.
    void FixupTabList();

private:
    friend class TControl;
    friend class TCustomForm;
    friend class TFormInput;
    friend class TControlWindow;

    void NotifyChildren();

    std::vector<TControl*> graphicControls_;
    std::vector<TControl*> winControls_;
    std::vector<TWinControl*> tabList_;
    int loadedTabOrder_ = -1;
    int alignLevel_ = 0;
    bool alignPending_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    bool tabStop_ = false;
    // ClientOrigin as of placement generation originGeneration_ (0: never worked out).
    mutable TPoint clientOrigin_;
    mutable std::uint64_t originGeneration_ = 0;
    mutable std::vector<TChildPlace> childPlaces_;
    mutable bool anyOpaqueChild_ = false;
    mutable std::uint64_t placesGeneration_ = 0;
    win::HWND messageWindow_;
    TNotifyEvent onEnter_;
    TNotifyEvent onExit_;
    TKeyEvent onKeyDown_;
};

} // namespace vcl

/*
 * Builds a new control with the look and handlers of a given one. A constant table is searched
 * from the top; a row pairs a class test with a factory, and the factory runs the copy function
 * given as its template argument. Both work on the same Source type, so a row's clone function may
 * be called only for a control which that row's test accepted. The copy functions leave name,
 * position, size and Tag alone; the caller sets what it needs.
 */
#include "formutil/clone_table.h"

#include <array>
#include <type_traits>

#include "controls/bilingual_radio_button.h"
#include "controls/bilingual_speed_button.h"
#include "controls/level_meter.h"
#include "controls/slider.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/button.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/group_box.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/speed_button.h"

namespace formutil {

namespace {

using namespace vcl;
using controls::TExtRadioButton;
using controls::TExtSpeedButton;
using controls::TLevelMeter;
using controls::TSlider;

void CopyLabel(const TLabel& s, TLabel& c) {
    c.SetCaption(s.Caption());
    c.SetFont(s.Font());
    c.SetAlignment(s.Alignment());
    c.SetAutoSize(s.AutoSize());
    c.SetTransparent(s.Transparent());
}

void CopyButton(const TButton& s, TButton& c) {
    c.SetCaption(s.Caption());
    c.SetFont(s.Font());
    c.SetShowHint(s.ShowHint());
    c.SetHint(s.Hint());
    // Handlers are assigned as they are: original and clone call the same method, which has to
    // tell them apart by the sender.
    c.SetOnClick(s.OnClick());
    c.SetOnEnter(s.OnEnter());
    c.SetOnExit(s.OnExit());
}

// The bilingual button's Down goes through its own getter and setter (its static type picks them),
// and it adds OnDown; only the plain button copies Visible.
template <class Button> void CopySpeedButton(const Button& s, Button& c) {
    // The constexpr branches below are dropped from the instance that does not need them, so
    // OnDown has to exist only on the bilingual class.
    constexpr bool bilingual = std::is_same_v<Button, TExtSpeedButton>;
    c.SetCaption(s.Caption());
    c.SetFont(s.Font());
    c.SetAllowAllUp(s.AllowAllUp());
    c.SetDown(s.Down());
    c.SetGroupIndex(s.GroupIndex());
    c.SetOnClick(s.OnClick());
    c.SetOnDblClick(s.OnDblClick());
    c.SetOnMouseDown(s.OnMouseDown());
    c.SetOnMouseUp(s.OnMouseUp());
    c.SetLayout(s.Layout());
    c.SetMargin(s.Margin());
    c.SetNumGlyphs(s.NumGlyphs());
    c.SetSpacing(s.Spacing());
    c.SetCursor(s.Cursor());
    c.SetShowHint(s.ShowHint());
    c.SetHint(s.Hint());
    if constexpr (!bilingual)
        c.SetVisible(s.Visible());
    c.SetFlat(s.Flat());
    if constexpr (bilingual)
        c.SetOnDown(s.OnDown());
}

// Check boxes and radio buttons.
template <class Box> void CopyCheckable(const Box& s, Box& c) {
    c.SetCaption(s.Caption());
    c.SetFont(s.Font());
    c.SetChecked(s.Checked());
    c.SetOnClick(s.OnClick());
    c.SetOnEnter(s.OnEnter());
    c.SetOnExit(s.OnExit());
    c.SetOnMouseDown(s.OnMouseDown());
    c.SetOnMouseUp(s.OnMouseUp());
    c.SetShowHint(s.ShowHint());
    c.SetHint(s.Hint());
}

// Max before Min, so that re-applying the position inside those setters never meets a Position
// outside the bounds; BtnHeight once more after MoveRestriction, as the knob's place depends on both.
void CopySlider(const TSlider& s, TSlider& c) {
    c.SetBtnHeight(s.BtnHeight());
    c.SetBtnWidth(s.BtnWidth());
    c.SetMax(s.Max());
    c.SetMin(s.Min());
    c.SetMoveRestriction(s.MoveRestriction());
    c.SetNumber(s.Number());
    c.SetBtnHeight(s.BtnHeight());
    // Set once the range is in place, so the position is not judged against the new slider's own
    // default bounds; OnChange follows it.
    c.SetPosition(s.Position());
    c.SetOnChange(s.OnChange());
}

// The clone has no parent yet, so TimerEnable is kept but starts no timer.
void CopyLevelMeter(const TLevelMeter& s, TLevelMeter& c) {
    c.SetNumLumisOrange(s.NumLumisOrange());
    c.SetNumLumisRed(s.NumLumisRed());
    c.SetLumiColor(s.LumiColor());
    c.SetLumiHeight(s.LumiHeight());
    c.SetTimerEnable(s.TimerEnable());
    c.SetTimerInterval(s.TimerInterval());
    c.SetOn(s.IsOn());
    c.SetLevelMax(s.LevelMax());
    c.SetLevelMaxHold(s.LevelMaxHold());
    c.SetLevel(s.Level());
}

// Copies the panel itself only; its children are cloned by the caller because the row is marked as
// a container.
void CopyPanel(const TPanel& s, TPanel& c) {
    c.SetCaption(s.Caption());
    c.SetParentColor(s.ParentColor());
    c.SetFont(s.Font());
    c.SetAlign(s.Align());
    c.SetBevelInner(s.BevelInner());
    c.SetBevelOuter(s.BevelOuter());
    c.SetBevelWidth(s.BevelWidth());
}

void CopyGroupBox(const TGroupBox& s, TGroupBox& c) {
    c.SetAlign(s.Align());
    c.SetCaption(s.Caption());
    c.SetFont(s.Font());
    c.SetCtl3D(s.Ctl3D());
    // Last, because assigning a different Ctl3D switches ParentCtl3D off in the VCL.
    c.SetParentCtl3D(s.ParentCtl3D());
}

void CopyBevel(const TBevel& s, TBevel& c) {
    c.SetAlign(s.Align());
    c.SetShape(s.Shape());
    c.SetStyle(s.Style());
}

// Gives the class test a plain function address that a row can hold.
template <class Source> bool Matches(const TControl& control) {
    return Is<Source>(&control);
}

// The copy function is a template argument, so each instance is an ordinary function without state
// and fits the row's clone pointer.
template <class Source, class Clone, void (*copy)(const Source&, Clone&)>
TControl* Make(const TControl& source, TComponent* owner) {
    // The owner takes the clone in the constructor, so an exception while copying leaves it with
    // the owner instead of leaking it.
    auto* clone = new Clone(owner);
    // The downcast is unchecked and relies on Matches having accepted the control first.
    copy(static_cast<const Source&>(source), *clone);
    return clone;
}

// A copy function whose parameter types differ from Source and Clone does not compile, so a row
// cannot be put together wrongly.
template <class Source, class Clone, void (*copy)(const Source&, Clone&), bool container = false>
constexpr TCloneRow Row() {
    return {&Matches<Source>, &Make<Source, Clone, copy>, container};
}

// A class derived from another one listed here must stand above it. Were the plain speed button
// first, a bilingual button descending from it would be cloned as a TSpeedButton and lose its
// OnDown.
constexpr std::array kTable{
    Row<TLabel, TLabel, &CopyLabel>(),
    Row<TButton, TButton, &CopyButton>(),
    Row<TExtSpeedButton, TExtSpeedButton, &CopySpeedButton<TExtSpeedButton>>(),
    Row<TSpeedButton, TSpeedButton, &CopySpeedButton<TSpeedButton>>(),
    Row<TCheckBox, TCheckBox, &CopyCheckable<TCheckBox>>(),
    Row<TExtRadioButton, TExtRadioButton, &CopyCheckable<TExtRadioButton>>(),
    Row<TRadioButton, TRadioButton, &CopyCheckable<TRadioButton>>(),
    Row<TSlider, TSlider, &CopySlider>(),
    Row<TLevelMeter, TLevelMeter, &CopyLevelMeter>(),
    Row<TPanel, TPanel, &CopyPanel, true>(),
    Row<TGroupBox, TGroupBox, &CopyGroupBox, true>(),
    Row<TBevel, TBevel, &CopyBevel>(),
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const TCloneRow* FindCloneRow(const TControl& control) {
    for (const TCloneRow& row : kTable)
        if (row.matches(control))
            return &row;
    return nullptr;
}

} // namespace formutil

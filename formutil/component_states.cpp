/*
 * Saves and restores control states by walking an owner's components in index order, with the same
 * section and key names in both directions. For each component the walk first goes down into what
 * it owns, then handles its own state; a form's geometry follows after the loop. The class is
 * found by dynamic_cast, and the reading and writing chains must agree on the kind of value for a
 * class, or a saved state would not come back. Reading runs handlers and pending messages on its
 * way, writing does not.
 */
#include "formutil/component_states.h"

#include "controls/slider.h"
#include "formutil/pages.h"
#include "platform/vcl/application.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/custom_form.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/menu_item.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/speed_button.h"

namespace formutil {

namespace {

using namespace vcl;
using controls::TSlider;

// A mask of 0 lets every named component through. With mask 5, Tag 7 passes (7 & 5 is 5) and Tag 4
// does not (4 & 5 is 4).
bool TakesPart(const TComponent& component, std::int32_t tagMask) {
    if (component.Name().empty())
        return false;
    return tagMask == 0 || (component.Tag() & tagMask) == tagMask;
}

// Classes in the order reading tests them; they do not overlap, so the order only mirrors the
// writer's.
void ReadState(TComponent& component, TCustomIniFile& store, const std::string& section) {
    const std::string& key = component.Name();
    if (auto* item = dynamic_cast<TMenuItem*>(&component)) {
        item->SetChecked(store.ReadBool(section, key, item->Checked()));
        // Called by hand because assigning Checked does not run a menu item's handler in the VCL;
        // it comes after the assignment, so the handler sees the restored mark.
        if (item->OnClick())
            item->OnClick()(item);
    } else if (auto* box = dynamic_cast<TCheckBox*>(&component)) {
        box->SetChecked(store.ReadBool(section, key, box->Checked()));
    } else if (auto* panel = dynamic_cast<TPanel*>(&component)) {
        panel->SetVisible(store.ReadBool(section, key, panel->Visible()));
    } else if (auto* edit = dynamic_cast<TEdit*>(&component)) {
        edit->SetText(store.ReadString(section, key, edit->Text()));
    } else if (auto* pages = dynamic_cast<TPageControl*>(&component)) {
        // The first page is the default, not the current one.
        pages->SetActivePage(GetPageByIndex(pages, store.ReadInteger(section, key, 0)));
    } else if (auto* button = dynamic_cast<TSpeedButton*>(&component)) {
        button->SetDown(store.ReadBool(section, key, button->Down()));
        // As with menu items, the handler is called once Down holds the restored value.
        if (button->OnClick())
            button->OnClick()(button);
    } else if (auto* slider = dynamic_cast<TSlider*>(&component)) {
        slider->SetPosition(store.ReadInteger(section, key, slider->Position()));
    } else if (auto* combo = dynamic_cast<TComboBox*>(&component)) {
        // An index of -1, no selection, is stored and restored like any other.
        combo->SetItemIndex(store.ReadInteger(section, key, combo->ItemIndex()));
    }
}

// A component of a class not in the chain writes nothing. For a page control the index is looked
// up before the store is called, so an abort there leaves the value stored earlier untouched.
void WriteState(TComponent& component, TCustomIniFile& store, const std::string& section) {
    const std::string& key = component.Name();
    if (auto* item = dynamic_cast<TMenuItem*>(&component))
        store.WriteBool(section, key, item->Checked());
    else if (auto* box = dynamic_cast<TCheckBox*>(&component))
        store.WriteBool(section, key, box->Checked());
    else if (auto* panel = dynamic_cast<TPanel*>(&component))
        store.WriteBool(section, key, panel->Visible());
    else if (auto* pages = dynamic_cast<TPageControl*>(&component))
        store.WriteInteger(section, key, GetPageIndex(pages, pages->ActivePage()));
    else if (auto* button = dynamic_cast<TSpeedButton*>(&component))
        store.WriteBool(section, key, button->Down());
    else if (auto* slider = dynamic_cast<TSlider*>(&component))
        store.WriteInteger(section, key, slider->Position());
    else if (auto* edit = dynamic_cast<TEdit*>(&component))
        store.WriteString(section, key, edit->Text());
    else if (auto* combo = dynamic_cast<TComboBox*>(&component))
        store.WriteInteger(section, key, combo->ItemIndex());
}

// Each value falls back on its own: a section that holds only Top moves the form vertically and
// keeps the rest.
void ReadGeometry(TCustomForm& form, TCustomIniFile& store, const std::string& section) {
    form.SetTop(store.ReadInteger(section, "Top", form.Top()));
    form.SetLeft(store.ReadInteger(section, "Left", form.Left()));
    form.SetWidth(store.ReadInteger(section, "Width", form.Width()));
    form.SetHeight(store.ReadInteger(section, "Height", form.Height()));
    // Any number other than 0 turns the hints on.
    form.SetShowHint(store.ReadInteger(section, "Hints", form.ShowHint() ? 1 : 0) != 0);
}

// The key names have to stay the same as in ReadGeometry.
void WriteGeometry(TCustomForm& form, TCustomIniFile& store, const std::string& section) {
    store.WriteInteger(section, "Top", form.Top());
    store.WriteInteger(section, "Left", form.Left());
    store.WriteInteger(section, "Width", form.Width());
    store.WriteInteger(section, "Height", form.Height());
    store.WriteInteger(section, "Hints", form.ShowHint() ? 1 : 0);
}

// Only the outermost call can meet an empty section, since a nested name contains at least the
// dot. For a form named Main and an owned Sub, the form's controls go to Main and those owned by
// Sub to Main.Sub.
std::string SectionOf(const TComponent& component, const std::string& section) {
    return section.empty() ? component.Name() : section;
}

} // namespace

void ReadComponentStates(TComponent* component, TCustomIniFile& store, const std::string& section,
                         std::int16_t withGeometry, std::int32_t tagMask) {
    std::string name = SectionOf(*component, section);
    // Restoring may run handlers that add or free components: the count is read anew each time.
    for (int i = 0; i < component->ComponentCount(); ++i) {
        TComponent* owned = component->Components(i);
        // Going down does not depend on the owned component's own name or Tag, so parts of a
        // component that is itself skipped can still be restored.
        if (owned->ComponentCount() > 0)
            ReadComponentStates(owned, store, name + "." + owned->Name(), withGeometry, tagMask);
        if (TakesPart(*owned, tagMask))
            ReadState(*owned, store, name);
        if (Application)
            Application->ProcessMessages();
    }
    // After the loop, so that stored values override a move or resize made by a handler during
    // restoring. An owned form that has components gets its own geometry through the recursion.
    if (auto* form = dynamic_cast<TCustomForm*>(component); form && withGeometry != 0)
        ReadGeometry(*form, store, name);
}

void WriteComponentStates(TComponent* component, TCustomIniFile& store, const std::string& section,
                          std::int16_t withGeometry, std::int32_t tagMask) {
    std::string name = SectionOf(*component, section);
    for (int i = 0; i < component->ComponentCount(); ++i) {
        TComponent* owned = component->Components(i);
        if (owned->ComponentCount() > 0)
            WriteComponentStates(owned, store, name + "." + owned->Name(), withGeometry, tagMask);
        if (TakesPart(*owned, tagMask))
            WriteState(*owned, store, name);
    }
    // Not reached when a page control aborted the loop; the geometry stored earlier then stays.
    if (auto* form = dynamic_cast<TCustomForm*>(component); form && withGeometry != 0)
        WriteGeometry(*form, store, name);
}

} // namespace formutil

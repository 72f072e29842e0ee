/*
 * Mirrors a panel's check boxes as entries of the window's system menu. Building takes the boxes
 * by place, each round asking for the next key above the last one, then adds the panel's own entry
 * and the info entry. Updating finds an entry by its SystemMenuIdOf number, which must be the same
 * as when it was built. The menu holds copies of caption and mark, so a changed control needs an
 * update call.
 */
#include "formutil/system_menu.h"

#include <cstdint>
#include <string>

#include "formutil/system_menu_ids.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/custom_form.h"
#include "platform/vcl/panel.h"
#include "platform/win/menus.h"

namespace formutil {

namespace {

constexpr char kPanelEntry[] = " Fenstersteuerung anzeigen";
constexpr char kInfoEntry[] = " Info...";
// An entry's text is copied into a buffer of 256 characters with its terminating zero.
constexpr std::size_t kMaxEntryCharacters = 255;

std::string EntryText(const std::string& caption) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
        if ((static_cast<unsigned char>(caption[i]) & 0xC0) == 0x80)
            continue;
        // Cuts where the 256th character begins, so 255 whole ones remain and none is split.
        if (++characters > kMaxEntryCharacters)
            return caption.substr(0, i);
    }
    return caption;
}

win::UINT CheckFlag(bool checked) {
    return checked ? win::MF_CHECKED : win::MF_UNCHECKED;
}

// FALSE gives the window's own copy of the menu, which may be changed; TRUE would reset it.
win::HMENU SystemMenuOf(vcl::TControl& control) {
    vcl::TCustomForm* form = control.ParentForm();
    return form ? win::GetSystemMenu(form->Handle(), win::FALSE) : win::HMENU{};
}

void AppendSeparator(win::HMENU menu) {
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, "");
}

// Column by column from the left, then top-down: Left in the high word, Top in the low one, compared
// as unsigned 32-bit numbers.
std::uint32_t PlaceKey(const vcl::TControl& control) {
    // Left 8, Top 24 gives 8 * 65536 + 24 = 524312, which sorts before Left 9, Top 0 at 589824.
    return std::uint32_t(control.Left()) * 65536u + std::uint32_t(control.Top());
}

// The check box with the smallest key above previous (and below $7FFFFFFF), the first in child order
// among equals; null when none is left.
vcl::TCheckBox* NextCheckBox(const vcl::TWinControl& panel, std::uint32_t previous) {
    vcl::TCheckBox* next = nullptr;
    std::uint32_t nextKey = 0;
    for (int i = 0; i < panel.ControlCount(); ++i) {
        auto* box = dynamic_cast<vcl::TCheckBox*>(panel.Controls(i));
        if (!box)
            continue;
        std::uint32_t key = PlaceKey(*box);
        // Strictly above previous, so each round moves on and the caller's loop ends.
        if (key > previous && key < 0x7FFFFFFFu && (!next || key < nextKey)) {
            next = box;
            nextKey = key;
        }
    }
    return next;
}

} // namespace

// Only appends, so a second call for the same window would list the entries twice.
win::HMENU BuildSystemMenu(vcl::TWinControl* panel, win::UINT infoId, bool extraSeparator) {
    win::HMENU menu = SystemMenuOf(*panel);
    AppendSeparator(menu);
    std::uint32_t previous = 0;
    while (vcl::TCheckBox* box = NextCheckBox(*panel, previous)) {
        win::AppendMenuA(menu, win::MF_STRING | CheckFlag(box->Checked()), SystemMenuIdOf(box),
                         EntryText(box->Caption()).c_str());
        previous = PlaceKey(*box);
    }
    if (extraSeparator)
        AppendSeparator(menu);
    AppendSeparator(menu);
    win::AppendMenuA(menu, win::MF_STRING | CheckFlag(panel->Visible()), SystemMenuIdOf(panel), kPanelEntry);
    AppendSeparator(menu);
    win::AppendMenuA(menu, win::MF_STRING, infoId, kInfoEntry);
    return menu;
}

void UpdateSystemMenuEntry(vcl::TControl* control) {
    if (!control)
        return;
    std::string text;
    bool checked = false;
    if (auto* box = dynamic_cast<vcl::TCheckBox*>(control)) {
        text = EntryText(box->Caption());
        checked = box->Checked();
    } else if (vcl::Is<vcl::TPanel>(control)) {
        text = kPanelEntry;
        checked = control->Visible();
    } else {
        return;
    }
    win::HMENU menu = SystemMenuOf(*control);
    if (!menu)
        return;
    win::UINT id = SystemMenuIdOf(control);
    // The call replaces the whole entry, so text and mark are given together and the id is passed
    // again to keep it.
    win::ModifyMenuA(menu, id, win::MF_BYCOMMAND | win::MF_STRING | CheckFlag(checked), id, text.c_str());
}

} // namespace formutil

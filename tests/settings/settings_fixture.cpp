/*
 * Plays the user at the settings dialog inside the test process and reads back what reached the
 * virtual cards. The input helpers pump the messages before they return, so a test can check the
 * outcome in its next line. Calls and OnTheFly filter one shared trace, which Open empties once
 * the dialog is up, while Store and Stored work on the card records directly.
 */
#include "tests/settings/settings_fixture.h"

#include <cstring>

#include "shell/control_window.h"
#include "shell/window_classes.h"
#include "tests/vcl/input.h"
#include "virtualcard/hex.h"

namespace settingstest {

SettingsFixture::SettingsFixture(int cards) : ShellFixture(cards) {
    shell::RegisterSettingsDialogClass(settings::CreateSettingsDialog);
    CreateForms();
}

void SettingsFixture::Store(int card, const std::vector<std::pair<std::string, std::string>>& fields) {
    for (const auto& [name, value] : fields)
        machine.Set(std::to_string(card) + ".config." + name, value);
}

driverlink::CardConfig SettingsFixture::Stored(int card) const {
    driverlink::CardConfig config{};
    auto record = machine.State().card[std::size_t(card - 1)].config;
    std::memcpy(&config, record.data(), sizeof(config));
    return config;
}

settings::TdlgCfg* SettingsFixture::Open() {
    Click(*shell::MixControlWnd->chkSettings);
    machine.ClearTrace();
    return dynamic_cast<settings::TdlgCfg*>(shell::SettingsDialog);
}

std::vector<std::pair<std::string, int>> SettingsFixture::Calls() const {
    std::vector<std::pair<std::string, int>> calls;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "config")
            calls.emplace_back(line["command"], line["result"]);
    return calls;
}

std::vector<std::pair<int, int>> SettingsFixture::OnTheFly() const {
    std::vector<std::pair<int, int>> timings;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "config" && line["command"] == "setconfig_onthefly") {
            // Granularity and latency are two neighbouring 32-bit numbers 40 bytes into the block,
            // so it must hold at least 48 bytes.
            auto block = virtualcard::ParseHexBytes(line["block"].get<std::string>());
            std::int32_t fields[2];
            std::memcpy(fields, block->data() + 40, sizeof(fields));
            timings.emplace_back(fields[0], fields[1]);
        }
    return timings;
}

void SettingsFixture::Click(const vcl::TControl& control) {
    vcltest::Click(control);
    ProcessMessages();
}

void SettingsFixture::Key(settings::TdlgCfg& dialog, win::WORD key) {
    vcltest::PressKey(dialog, key);
    ProcessMessages();
}

void SettingsFixture::Choose(vcl::TComboBox& box, int item) {
    Click(box);
    vcl::TRect list = box.DropDownRect();
    vcl::TCustomForm& form = *box.ParentForm();
    // The list's rectangle is in screen coordinates, the mouse messages in the form's. Item 2 at a
    // height of 13 gives 1 + 26 + 2, a point 29 pixels below the list's top.
    vcl::TPoint point = form.ScreenToClient({list.Left + 4, list.Top + 1 + item * box.ItemHeight() + 2});
    vcltest::SendMouse(form, win::WM_LBUTTONDOWN, point, win::MK_LBUTTON);
    vcltest::SendMouse(form, win::WM_LBUTTONUP, point);
    ProcessMessages();
}

void SettingsFixture::ShowPage(settings::TdlgCfg& dialog, vcl::TTabSheet* page) {
    auto tabs = dialog.pgMain->VisibleTabs();
    // The position among the visible tabs is also the index for TabRect. A page without a visible
    // tab gets no click, and nothing is reported.
    for (int i = 0; i < int(tabs.size()); ++i)
        if (tabs[std::size_t(i)] == page) {
            vcl::TRect tab = dialog.pgMain->TabRect(i);
            vcltest::ClickAt(*dialog.pgMain, {tab.Left + 4, tab.Top + 4});
        }
    ProcessMessages();
}

} // namespace settingstest

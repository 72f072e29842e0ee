// The settings dialog in the test's process, opened by the control window as the user opens it, on a
// machine with virtual cards whose records the test sets. Every message box is answered at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "driverlink/config_records.h"
#include "settings/settings_dialog.h"
#include "tests/shell/shell_fixture.h"

namespace settingstest {

class SettingsFixture : public shelltest::ShellFixture {
protected:
    explicit SettingsFixture(int cards = 2);

    // Sets fields of a card's stored record (card 1 to 4): {"DSoundLatency", "150"} ...
    void Store(int card, const std::vector<std::pair<std::string, std::string>>& fields);
    // The record the driver keeps for a card (1 to 4).
    driverlink::CardConfig Stored(int card) const;
    // Ticks the control window's settings box; the dialog it opened (null if none). The trace is
    // cleared afterwards, so it holds only what the dialog does.
    settings::TdlgCfg* Open();
    // The DriverConfig calls in the trace: command and result.
    std::vector<std::pair<std::string, int>> Calls() const;
    // The GSIF timings sent on the fly: granularity and latency of each record.
    std::vector<std::pair<int, int>> OnTheFly() const;
    // A click as the user gives it, and the messages it leads to.
    void Click(const vcl::TControl& control);
    void Key(settings::TdlgCfg& dialog, win::WORD key);
    // Chooses an item of a combo box with the mouse: a click drops the list, a click on the item chooses.
    void Choose(vcl::TComboBox& box, int item);
    // Shows a page by a click on its tab.
    void ShowPage(settings::TdlgCfg& dialog, vcl::TTabSheet* page);
};

} // namespace settingstest

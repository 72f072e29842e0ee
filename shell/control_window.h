// TMixControlWnd, the control window reached from the tray icon: its check boxes open and close the
// four mixer windows and the settings dialog, keep them on top on request and are remembered in the
// settings store. Its creation runs card discovery; it owns the configuration block that the settings
// dialog edits and hears the tray icon's notices and the closing notices of the windows it opened.
#pragma once

#include <array>
#include <cstdint>

#include "controls/bilingual_check_box.h"
#include "driverlink/config_records.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panel.h"
#include "shell/manager_state.h"
#include "shell/window_classes.h"

namespace shell {

// The window's fixed outer height, computed at its creation.
extern std::int32_t ControlWndHeight;

class TMixControlWnd : public vcl::TForm {
    VCL_CLASS(TMixControlWnd, vcl::TForm)

    explicit TMixControlWnd(vcl::TComponent* owner);
    ~TMixControlWnd() override;

    vcl::TPanel* Panel1 = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    controls::TExtCheckBox* chkAnalogInputs = nullptr;
    controls::TExtCheckBox* chkDigitalInputs = nullptr;
    controls::TExtCheckBox* chkAnalogOutputs = nullptr;
    controls::TExtCheckBox* chkDigitalOutputs = nullptr;
    controls::TExtCheckBox* chkSettings = nullptr;
    controls::TExtCheckBox* chkStayOnTop = nullptr;

    driverlink::DriverConfigBlock ConfigBlock{};
    std::int32_t SizeLocked = 0;

    // Re-applies the stay-on-top choice; the application's and every mixer window's activation handler.
    void FormActiveChanged(vcl::TObject* sender);

private:
    void FormCreate(vcl::TObject* sender);
    void FormShow(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void chkAnalogInputsClick(vcl::TObject* sender);
    void chkDigitalInputsClick(vcl::TObject* sender);
    void chkAnalogOutputsClick(vcl::TObject* sender);
    void chkDigitalOutputsClick(vcl::TObject* sender);
    void chkSettingsClick(vcl::TObject* sender);
    void chkStayOnTopClick(vcl::TObject* sender);
    void UMTrayNotify(vcl::TMessage& message);
    void UMChildClosed(vcl::TMessage& message);
    void WMGetMinMaxInfo(vcl::TMessage& message);

    // Opens the window of a ticked box or closes the window of a cleared one.
    void MixerWindowClick(vcl::TCheckBox* box, vcl::TForm*& window, MixerWindowKind kind);
    // The boxes of the four mixer windows.
    std::array<vcl::TCheckBox*, 4> WindowBoxes() const;
};

} // namespace shell

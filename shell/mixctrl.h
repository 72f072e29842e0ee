// TMixControlWnd, the control window reached from the tray icon: its check boxes open and close the
// four mixer windows and the settings dialog, keep them on top on request and are remembered in the
// settings store. Its creation runs card discovery; it owns the configuration block that the settings
// dialog edits and hears the tray icon's notices and the closing notices of the windows it opened.
#pragma once

#include <array>
#include <cstdint>

#include "controls/ext_check_box.h"
#include "driver/config_records.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panel.h"
#include "shell/window_classes.h"

namespace shell {

// Posted by a closing mixer window or settings dialog to the control window; lParam is the form.
inline constexpr win::UINT UM_CHILDCLOSED = 0x0400 + 100;
inline constexpr const char* kSettingsStore = "zorv7mix.ini";

// The window's fixed outer height, computed at its creation.
extern std::int32_t ControlWndHeight;
// The open windows, null while closed.
extern vcl::TForm* AnalogInputsWindow;
extern vcl::TForm* DigitalInputsWindow;
extern vcl::TForm* AnalogOutputsWindow;
extern vcl::TForm* DigitalOutputsWindow;
extern vcl::TForm* SettingsDialog;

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

    driver::DriverConfigBlock ConfigBlock{};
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

extern TMixControlWnd* MixControlWnd;

} // namespace shell

/*
 * Runs the small window whose check boxes open and close the mixer windows and the settings
 * dialog. Each box works on a form reference at file level: a tick creates the form with this
 * window as owner, and clearing the box closes and frees it. A form closed by other means reports
 * back through UM_CHILDCLOSED, which clears its box and so takes the same path. The settings
 * dialog excludes the mixer windows while it is open. Card discovery runs during creation, and
 * loading or saving the stored choices depends on the driver it finds.
 */
#include "shell/control_window.h"

#include "driverlink/config_call.h"
#include "driverlink/discovery.h"
#include "formutil/form_refs.h"
#include "formutil/settings_store.h"
#include "formutil/stay_on_top.h"
#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"

namespace shell {

std::int32_t ControlWndHeight = 0;
// A null reference means that no such window exists; the click handlers test this before creating
// one.
vcl::TForm* AnalogInputsWindow = nullptr;
vcl::TForm* DigitalInputsWindow = nullptr;
vcl::TForm* AnalogOutputsWindow = nullptr;
vcl::TForm* DigitalOutputsWindow = nullptr;
vcl::TForm* SettingsDialog = nullptr;
TMixControlWnd* MixControlWnd = nullptr;

namespace {

constexpr int kWindowWidth = 167;
constexpr int kDesignClientHeight = 132;
constexpr std::int16_t kWithGeometry = -1;
constexpr std::int32_t kStoredTag = -1;

} // namespace

VCL_PUBLISH(TMixControlWnd) {}

TMixControlWnd::TMixControlWnd(vcl::TComponent* owner) : TForm(owner) {
    PublishHandler("FormCreate", &TMixControlWnd::FormCreate);
    PublishHandler("FormShow", &TMixControlWnd::FormShow);
    PublishHandler("FormClose", &TMixControlWnd::FormClose);
    PublishHandler("chkAnalogInputsClick", &TMixControlWnd::chkAnalogInputsClick);
    PublishHandler("chkDigitalInputsClick", &TMixControlWnd::chkDigitalInputsClick);
    PublishHandler("chkAnalogOutputsClick", &TMixControlWnd::chkAnalogOutputsClick);
    PublishHandler("chkDigitalOutputsClick", &TMixControlWnd::chkDigitalOutputsClick);
    PublishHandler("chkSettingsClick", &TMixControlWnd::chkSettingsClick);
    PublishHandler("chkStayOnTopClick", &TMixControlWnd::chkStayOnTopClick);
    PublishHandler("FormActiveChanged", &TMixControlWnd::FormActiveChanged);
    PublishField("Panel1", &TMixControlWnd::Panel1);
    PublishField("Panel2", &TMixControlWnd::Panel2);
    PublishField("Panel3", &TMixControlWnd::Panel3);
    PublishField("chkAnalogInputs", &TMixControlWnd::chkAnalogInputs);
    PublishField("chkDigitalInputs", &TMixControlWnd::chkDigitalInputs);
    PublishField("chkAnalogOutputs", &TMixControlWnd::chkAnalogOutputs);
    PublishField("chkDigitalOutputs", &TMixControlWnd::chkDigitalOutputs);
    PublishField("chkSettings", &TMixControlWnd::chkSettings);
    PublishField("chkStayOnTop", &TMixControlWnd::chkStayOnTop);
    RegisterMessageHandler(UM_TRAYNOTIFY, &TMixControlWnd::UMTrayNotify);
    RegisterMessageHandler(UM_CHILDCLOSED, &TMixControlWnd::UMChildClosed);
    RegisterMessageHandler(win::WM_GETMINMAXINFO, &TMixControlWnd::WMGetMinMaxInfo);
    LoadForm();
}

// The application outlives the window: its activation events must not call into a freed form.
TMixControlWnd::~TMixControlWnd() {
    // FormActiveChanged goes through this global, so it must be null before the form is gone. The
    // comparison leaves the global alone if it names another instance.
    if (MixControlWnd == this)
        MixControlWnd = nullptr;
    // The handler is removed only if it is still bound to this form, so one installed later by
    // another object stays in place.
    if (vcl::Application && vcl::Application->OnActivate().Data() == this)
        vcl::Application->SetOnActivate({});
    if (vcl::Application && vcl::Application->OnDeactivate().Data() == this)
        vcl::Application->SetOnDeactivate({});
    // The windows it owns go after it: one going activates another, whose handlers must not reach it.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* form = dynamic_cast<vcl::TCustomForm*>(Components(i))) {
            if (form->OnActivate().Data() == this)
                form->SetOnActivate({});
            if (form->OnDeactivate().Data() == this)
                form->SetOnDeactivate({});
        }
}

void TMixControlWnd::FormCreate(vcl::TObject*) {
    // Must come before the first test of DriverPresent below.
    driverlink::DiscoverCards();
    SetCaption("Zorv 7");
    Icon()->SetHandle(MixerIcon);
    if (!driverlink::DriverPresent) {
        win::MessageBoxA(Handle(), kNoDriverText, kNoDriverCaption, win::MB_OK | win::MB_ICONERROR);
        // This only raises a flag; the rest of the creation still runs.
        TerminateApp = true;
    }
    vcl::TNotifyEvent activeChanged(this, &TMixControlWnd::FormActiveChanged);
    vcl::Application->SetOnActivate(activeChanged);
    vcl::Application->SetOnDeactivate(activeChanged);
    // Outer height minus client height is what the frame and caption take up under the current
    // Windows metrics. With an outer height of 160 and a client height of 133, that is 27, and 27
    // + 132 gives 159.
    ControlWndHeight = Height() - ClientHeight() + kDesignClientHeight;
    // Set only after the height is known. Size queries also arrive while the window is being
    // created, and locking earlier would pin it to a height of 0.
    SizeLocked = -1;
}

void TMixControlWnd::FormShow(vcl::TObject*) {
    if (driverlink::DriverPresent)
        formutil::LoadSettings(this, kSettingsStore, "", kWithGeometry, kStoredTag);
}

// The window only hides; what it opened closes, and the boxes are saved first so that they still
// tell which windows were open. Closed again while hidden (the session ending), it saves nothing: the
// boxes are all clear then, and the user's last close already stored the choices.
void TMixControlWnd::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    if (driverlink::DriverPresent && Visible())
        formutil::SaveSettings(this, kSettingsStore, "", kWithGeometry, kStoredTag);
    // Clearing a box fires its click handler, which closes the window behind it. The stay-on-top
    // box is cleared as well, another reason why saving has to come first.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* box = dynamic_cast<vcl::TCheckBox*>(Components(i)))
            box->SetChecked(false);
}

// The window is passed as a reference to the pointer, so creating it here fills the file-level
// variable that the other handlers read. A ticked box whose window already exists changes nothing.
void TMixControlWnd::MixerWindowClick(vcl::TCheckBox* box, vcl::TForm*& window, MixerWindowKind kind) {
    if (box->Checked()) {
        if (!window) {
            const MixerWindowClass& windowClass = FindMixerWindowClass(kind);
            try {
                window = windowClass.create(this);
                // A window that reports it isn't ready is never shown. Clearing the box fires the
                // click handler again, and that nested call takes the else branch and frees the
                // form.
                if (windowClass.ready(*window))
                    window->Show();
                else
                    box->SetChecked(false);
            } catch (const vcl::EAbort&) {
                // EAbort is the VCL's silent exception, so it ends here with the box cleared.
                // Other exceptions also clear the box but are passed on to be reported.
                box->SetChecked(false);
            } catch (...) {
                box->SetChecked(false);
                throw;
            }
        }
    } else {
        formutil::CloseAndFreeForm(window);
    }
    // Pending messages are handled before the click returns, so other handlers can run inside this
    // call. Nothing after this line uses the window reference.
    vcl::Application->ProcessMessages();
}

void TMixControlWnd::chkAnalogInputsClick(vcl::TObject*) {
    MixerWindowClick(chkAnalogInputs, AnalogInputsWindow, MixerWindowKind::AnalogInputs);
}

void TMixControlWnd::chkDigitalInputsClick(vcl::TObject*) {
    MixerWindowClick(chkDigitalInputs, DigitalInputsWindow, MixerWindowKind::DigitalInputs);
}

void TMixControlWnd::chkAnalogOutputsClick(vcl::TObject*) {
    MixerWindowClick(chkAnalogOutputs, AnalogOutputsWindow, MixerWindowKind::AnalogOutputs);
}

void TMixControlWnd::chkDigitalOutputsClick(vcl::TObject*) {
    MixerWindowClick(chkDigitalOutputs, DigitalOutputsWindow, MixerWindowKind::DigitalOutputs);
}

std::array<vcl::TCheckBox*, 4> TMixControlWnd::WindowBoxes() const {
    return {chkAnalogInputs, chkDigitalInputs, chkAnalogOutputs, chkDigitalOutputs};
}

void TMixControlWnd::chkSettingsClick(vcl::TObject*) {
    if (chkSettings->Checked() && !SettingsDialog) {
        // The block is read afresh from the driver for each opening, before the dialog exists,
        // because the dialog edits this very block. If the call fails, no dialog is created.
        if (!driverlink::CallDriverConfig(DriverLinkEnabled, driverlink::kGetConfig, &ConfigBlock,
                                          sizeof(ConfigBlock)))
            return;
        // The chain starts at card 0; the dialog's own button leads on to the next cards.
        SettingsDialog = FindSettingsDialogClass()(this, 0, ConfigBlock, driverlink::CardCount);
        // Clearing the boxes closes the mixer windows, and disabling them keeps those windows shut
        // for as long as the dialog exists.
        for (vcl::TCheckBox* box : WindowBoxes())
            box->SetChecked(false);
        for (vcl::TCheckBox* box : WindowBoxes())
            box->SetEnabled(false);
        SettingsDialog->Show();
    } else if (!chkSettings->Checked() && SettingsDialog) {
        formutil::CloseAndFreeForm(SettingsDialog);
        // The boxes become usable again but stay clear, so the mixer windows closed earlier don't
        // reopen by themselves.
        for (vcl::TCheckBox* box : WindowBoxes())
            box->SetEnabled(true);
    }
}

void TMixControlWnd::chkStayOnTopClick(vcl::TObject*) {
    bool onTop = chkStayOnTop->Checked();
    formutil::SetStayOnTop(this, onTop);
    // The mixer windows and the settings dialog are components of this window, so this loop
    // reaches the open ones without using their references.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* form = dynamic_cast<vcl::TCustomForm*>(Components(i)))
            formutil::SetStayOnTop(form, onTop);
}

void TMixControlWnd::FormActiveChanged(vcl::TObject*) {
    // Goes through the global, not this, so an activation before it is set or after the destructor
    // cleared it does nothing. The click handler ignores its sender and can be called directly.
    if (MixControlWnd)
        MixControlWnd->chkStayOnTopClick(MixControlWnd);
}

void TMixControlWnd::UMTrayNotify(vcl::TMessage& message) {
    // For a tray icon notice, lParam carries the mouse message; everything but a left double-click
    // is ignored.
    if (message.LParam != win::WM_LBUTTONDBLCLK)
        return;
    // Restores a minimized window, which Show alone would leave minimized.
    SetWindowState(vcl::wsNormal);
    Show();
}

// lParam is only compared with the references held, never followed: the form it named may be gone.
void TMixControlWnd::UMChildClosed(vcl::TMessage& message) {
    if (!message.LParam)
        return;
    const std::pair<vcl::TForm*, vcl::TCheckBox*> children[] = {
        {AnalogInputsWindow, chkAnalogInputs},   {AnalogOutputsWindow, chkAnalogOutputs},
        {DigitalInputsWindow, chkDigitalInputs}, {DigitalOutputsWindow, chkDigitalOutputs},
        {SettingsDialog, chkSettings},
    };
    for (const auto& [form, box] : children)
        if (form && reinterpret_cast<win::LPARAM>(form) == message.LParam) {
            // The click handler fired by this does the remaining work: it frees the form and, for
            // the settings dialog, enables the mixer boxes again.
            box->SetChecked(false);
            return;
        }
}

void TMixControlWnd::WMGetMinMaxInfo(vcl::TMessage& message) {
    if (SizeLocked) {
        // Windows passes a structure to be filled in place. Equal minimum and maximum track sizes
        // make the window impossible to resize, and the same size at 0,0 applies when it is
        // maximized.
        auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam);
        win::POINT size{kWindowWidth, ControlWndHeight};
        info->ptMaxSize = size;
        info->ptMaxPosition = win::POINT{0, 0};
        info->ptMinTrackSize = size;
        info->ptMaxTrackSize = size;
    }
    message.Result = 0;
}

} // namespace shell

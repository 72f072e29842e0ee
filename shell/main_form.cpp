/*
 * Turns the notices that Windows sends to top-level windows into an orderly end of the manager.
 * Closing this form and a confirmed end of session both run ExitClick, while the query before a
 * device removal leads to PrepareCardRemoval, which informs the driver first. Both ways close the
 * control window and then set TerminateApp, the flag that ends the loop in RunManager.
 */
#include "shell/main_form.h"

#include "driverlink/config_call.h"
#include "driverlink/config_records.h"
#include "driverlink/discovery.h"
#include "formutil/form_refs.h"
#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/win/device_change.h"
#include "platform/win/messages.h"
#include "shell/control_window.h"

namespace shell {

bool TerminateApp = false;
TfrmMain* frmMain = nullptr;

VCL_PUBLISH(TfrmMain) {}

TfrmMain::TfrmMain(vcl::TComponent* owner) : TForm(owner) {
    PublishHandler("FormCreate", &TfrmMain::FormCreate);
    PublishHandler("FormClose", &TfrmMain::FormClose);
    RegisterMessageHandler(win::WM_QUERYENDSESSION, &TfrmMain::WMQueryEndSession);
    RegisterMessageHandler(win::WM_ENDSESSION, &TfrmMain::WMEndSession);
    RegisterMessageHandler(win::WM_DEVICECHANGE, &TfrmMain::WMDeviceChange);
    LoadForm();
}

void TfrmMain::FormCreate(vcl::TObject*) {}

void TfrmMain::ExitClick(vcl::TObject*) {
    // RunManager creates the control window after this form, so the pointer can still be null.
    if (MixControlWnd)
        MixControlWnd->Close();
    TerminateApp = true;
    // A modal loop that runs (a mixer window's about box) stops too.
    vcl::Application->Terminate();
}

void TfrmMain::FormClose(vcl::TObject* sender, vcl::TCloseAction&) {
    ExitClick(sender);
}

void TfrmMain::WMQueryEndSession(vcl::TMessage& message) {
    message.Result = 1;
}

void TfrmMain::WMEndSession(vcl::TMessage& message) {
    // WParam is zero when the session goes on after all, and the manager must then keep running.
    if (message.WParam)
        ExitClick(this);
    message.Result = 0;
}

void TfrmMain::WMDeviceChange(vcl::TMessage& message) {
    message.Result = 1; // a removal is never refused
    if (message.WParam != win::DBT_DEVICEQUERYREMOVE || !message.LParam)
        return;
    const auto* header = reinterpret_cast<const win::DEV_BROADCAST_HDR*>(message.LParam);
    if (header->dbch_devicetype != win::DBT_DEVTYP_DEVNODE)
        return;
    auto node =
        std::int32_t(reinterpret_cast<const win::DEV_BROADCAST_DEVNODE*>(message.LParam)->dbcd_devnode);
    // Only a node that is in the card table ends the manager; the removal of other devices is
    // ignored.
    for (int card = 0; card < driverlink::CardCount; ++card)
        if (driverlink::CardDevNodes[card] == node) {
            PrepareCardRemoval();
            return;
        }
}

void TfrmMain::PrepareCardRemoval() {
    driverlink::DriverConfigBlock block{};
    // The block is read first because kSetConfig sends all of it: a fresh block would carry zeros
    // in every field but the flag. If the read fails nothing is written, yet the manager still
    // ends.
    if (driverlink::CallDriverConfig(DriverLinkEnabled, driverlink::kGetConfig, &block, sizeof(block))) {
        block.Cards[0].RemovalFlag = -1;
        driverlink::CallDriverConfig(DriverLinkEnabled, driverlink::kSetConfig, &block, sizeof(block));
    }
    formutil::CloseAndFreeForm(MixControlWnd);
    TerminateApp = true;
    vcl::Application->Terminate();
}

} // namespace shell

// TfrmMain, the manager's hidden main form: it hears the system-wide notices that go to every
// top-level window (the end of the Windows session, a card about to be removed) and owns the exit
// routine that ends the manager.
#pragma once

#include "platform/vcl/form.h"
#include "shell/manager_state.h"

namespace shell {

class TfrmMain : public vcl::TForm {
    VCL_CLASS(TfrmMain, vcl::TForm)

    explicit TfrmMain(vcl::TComponent* owner);

    // The exit routine: closes the control window (which saves the mixer settings) and ends the loop.
    void ExitClick(vcl::TObject* sender);

private:
    void FormCreate(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void WMQueryEndSession(vcl::TMessage& message);
    void WMEndSession(vcl::TMessage& message);
    void WMDeviceChange(vcl::TMessage& message);

    // A card is about to go: tells the driver through the first card's RemovalFlag, then ends.
    void PrepareCardRemoval();
};

} // namespace shell

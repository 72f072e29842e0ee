/*
 * Puts simple forms in place of the mixer windows and the settings dialog, by registering
 * factories that the control window calls when it opens one. Each form enters itself in a shared
 * set while it lives, so a test can see whether it was freed. On closing it only posts a message;
 * the control window does the freeing.
 */
#include "tests/shell/stand_in_window.h"

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/exceptions.h"
#include "platform/win/messages.h"
#include "shell/control_window.h"

namespace shelltest {

VCL_PUBLISH(TStandInWindow) {}

TStandInWindow::TStandInWindow(vcl::TComponent* owner) : TForm(owner) {
    PublishHandler("FormClose", &TStandInWindow::FormClose);
    LoadForm();
    Living().insert(this);
}

TStandInWindow::~TStandInWindow() {
    Living().erase(this);
}

std::set<const TStandInWindow*>& TStandInWindow::Living() {
    static std::set<const TStandInWindow*> living;
    return living;
}

// As the real windows do: the control window hears of it and frees the window.
void TStandInWindow::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // Posted, not sent, so the window is not freed while its own close handler is still running.
    // The cast to TForm comes first so that the number carries the address of that base.
    win::PostMessageA(shell::MixControlWnd->Handle(), shell::UM_CHILDCLOSED, 0,
                      reinterpret_cast<win::LPARAM>(static_cast<vcl::TForm*>(this)));
}

void RegisterStandIns(const Creation& creation) {
    // The factory reads creation anew at each call through a reference, so the variable must
    // outlive the registration.
    shell::MixerWindowClass standIn{
        [&creation](vcl::TComponent* owner) -> vcl::TForm* {
            if (creation == Creation::Aborts)
                vcl::Abort();
            if (creation == Creation::Fails)
                throw vcl::EInvalidOperation(kCreationFailure);
            auto* window = new TStandInWindow(owner);
            window->Ready = creation == Creation::Ready;
            return window;
        },
        [](const vcl::TForm& window) { return static_cast<const TStandInWindow&>(window).Ready; }};
    for (auto kind : {shell::MixerWindowKind::AnalogInputs, shell::MixerWindowKind::DigitalInputs,
                      shell::MixerWindowKind::AnalogOutputs, shell::MixerWindowKind::DigitalOutputs})
        shell::RegisterMixerWindowClass(kind, standIn);
    shell::RegisterSettingsDialogClass(
        [](vcl::TComponent* owner, int cardIndex, driverlink::DriverConfigBlock& block, int cardCount) {
            auto* dialog = new TStandInWindow(owner);
            dialog->CardIndex = cardIndex;
            dialog->Block = &block;
            dialog->CardCount = cardCount;
            return static_cast<vcl::TForm*>(dialog);
        });
}

} // namespace shelltest

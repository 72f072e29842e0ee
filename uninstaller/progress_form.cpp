#include "uninstaller/progress_form.h"

#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "uninstaller/remove_error.h"

namespace uninstaller {

std::string DirPath;
bool RebootRequested = false;
TfrmMain* frmMain = nullptr;

VCL_PUBLISH(TfrmMain) {}

TfrmMain::TfrmMain(vcl::TComponent* owner) : TForm(owner) {
    PublishHandler("FormCreate", &TfrmMain::FormCreate);
    PublishHandler("FormActivate", &TfrmMain::FormActivate);
    PublishField("Panel1", &TfrmMain::Panel1);
    PublishField("Label1", &TfrmMain::Label1);
    PublishField("ProgressBar", &TfrmMain::ProgressBar);
    PublishField("lbAction", &TfrmMain::lbAction);
    RegisterMessageHandler(WM_STARTREMOVAL, &TfrmMain::WMStartRemoval);
    LoadForm();
}

void TfrmMain::FormCreate(vcl::TObject*) {
    SetCaption("Zorv 7Remover");
}

// The pass starts from the queue, once the window is up and shown. The form is the program's only
// one, so it is activated once; boxes closing over it do not activate it again.
void TfrmMain::FormActivate(vcl::TObject*) {
    win::PostMessageA(Handle(), WM_STARTREMOVAL, 0, 0);
}

void TfrmMain::WMStartRemoval(vcl::TMessage&) {
    try {
        UpdateRegistry();
        UpdateSystemIni();
        UpdateControlIni();
        DeleteDriverFiles();
        UpdateDriverDatabase();
        OfferRestart();
    } catch (const ERemoveError& error) {
        ShowAction("Error.");
        vcl::Application->MessageBox(error.Message(), "Error", win::MB_OK | win::MB_ICONSTOP);
    } catch (...) {
        // Any other failure gets the library's default error box. It is shown before the form closes:
        // closing the main form ends the message loop, and a box opened after that would end with it.
        vcl::Application->HandleException(this);
    }
    Close();
}

void TfrmMain::ShowAction(const std::string& text) {
    lbAction->SetCaption(text);
    vcl::Application->ProcessMessages();
}

void TfrmMain::SetProgress(int position) {
    ProgressBar->SetPosition(position);
    vcl::Application->ProcessMessages();
}

void TfrmMain::OfferRestart() {
    if (vcl::Application->MessageBox("Zorv 7 components successfully removed.\r\nIt is necessary to restart "
                                     "windows. Do you want to do this now?",
                                     "Info", win::MB_YESNO | win::MB_ICONINFORMATION) == win::IDYES)
        RebootRequested = true;
}

} // namespace uninstaller

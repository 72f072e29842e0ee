// The uninstaller's only form, TfrmMain: a small progress window that, once it is up, works through
// the removal pass by itself and closes when the pass ends, whichever way it ends.
#pragma once

#include <string>

#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/progress_bar.h"

namespace uninstaller {

// The form's own message that starts the removal pass (WM_USER + 1).
inline constexpr win::UINT WM_STARTREMOVAL = 0x0401;

// The directory the program works in: the system directory from the start, later the Windows
// directory and its inf folders.
extern std::string DirPath;
// Set by the final box of the pass; the program entry restarts Windows after the loop when it is set.
extern bool RebootRequested;

class TfrmMain : public vcl::TForm {
    VCL_CLASS(TfrmMain, vcl::TForm)

    explicit TfrmMain(vcl::TComponent* owner);

    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    vcl::TLabel* lbAction = nullptr;

private:
    void FormCreate(vcl::TObject* sender);
    void FormActivate(vcl::TObject* sender);
    void WMStartRemoval(vcl::TMessage& message);

    // The steps of the pass, in their order.
    void UpdateRegistry();
    void UpdateSystemIni();
    void UpdateControlIni();
    void DeleteDriverFiles();
    void UpdateDriverDatabase();
    void OfferRestart();

    // Shows a step text or a progress position and lets the window repaint.
    void ShowAction(const std::string& text);
    void SetProgress(int position);
};

extern TfrmMain* frmMain;

} // namespace uninstaller

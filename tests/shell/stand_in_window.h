// A small form that stands in for a mixer window or the settings dialog where the control window
// opens them: it says whether it came up, tells the control window when it closes, and leaves a note
// of what happened to it.
#pragma once

#include <set>
#include <string>

#include "driverlink/config_records.h"
#include "platform/vcl/form.h"
#include "shell/window_classes.h"

namespace shelltest {

class TStandInWindow : public vcl::TForm {
    VCL_CLASS(TStandInWindow, vcl::TForm)

    explicit TStandInWindow(vcl::TComponent* owner);
    ~TStandInWindow() override;

    bool Ready = true;
    // What the settings dialog's constructor was given.
    int CardIndex = -1;
    driverlink::DriverConfigBlock* Block = nullptr;
    int CardCount = 0;

    // The stand-ins alive now.
    static std::set<const TStandInWindow*>& Living();

private:
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
};

// How the next stand-in mixer window comes out of its creation.
enum class Creation { Ready, NotReady, Aborts, Fails };
inline constexpr const char* kCreationFailure = "Die Anzeige fehlt";

// Registers stand-ins for the four mixer windows, each created as creation says, and for the settings
// dialog.
void RegisterStandIns(const Creation& creation);

} // namespace shelltest

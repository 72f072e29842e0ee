// TAboutBox: the product, its version and the systems it is for, with a credits area. Created once
// at start-up and shown modal from the settings dialog and the mixer windows' system menus.
#pragma once

#include "controls/bilingual_label.h"
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "shell/manager_state.h"

namespace shell {

class TAboutBox : public vcl::TForm {
    VCL_CLASS(TAboutBox, vcl::TForm)

    explicit TAboutBox(vcl::TComponent* owner);

    vcl::TLabel* lbName = nullptr;
    vcl::TLabel* lbsytem = nullptr;
    controls::TExtLabel* lbSys = nullptr;
    vcl::TLabel* lbVersion = nullptr;
    vcl::TButton* OKButton = nullptr;

private:
    void FormCreate(vcl::TObject* sender);
};

} // namespace shell

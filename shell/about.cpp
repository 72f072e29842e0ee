/*
 * Builds the about box from its form description and, on creation, replaces the product, version
 * and system captions with fixed text.
 */
#include "shell/about.h"

#include "platform/vcl/class_publisher.h"

namespace shell {

TAboutBox* AboutBox = nullptr;

VCL_PUBLISH(TAboutBox) {}

TAboutBox::TAboutBox(vcl::TComponent* owner) : TForm(owner) {
    PublishHandler("FormCreate", &TAboutBox::FormCreate);
    PublishField("lbName", &TAboutBox::lbName);
    PublishField("lbsytem", &TAboutBox::lbsytem);
    PublishField("lbSys", &TAboutBox::lbSys);
    PublishField("lbVersion", &TAboutBox::lbVersion);
    PublishField("OKButton", &TAboutBox::OKButton);
    // Has to come last: the description refers to the handler and controls by the names published
    // above.
    LoadForm();
}

// The description's captions are placeholders.
void TAboutBox::FormCreate(vcl::TObject*) {
    lbName->SetCaption("Zorv 7");
    lbVersion->SetCaption("Version 2.06");
    lbSys->SetCaption("für Windows(tm) 95/98/ME");
}

} // namespace shell

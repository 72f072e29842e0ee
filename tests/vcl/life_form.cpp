/*
 * Ties the handler and control names of a form description to members of the class, so that the
 * form's events end up as lines in the shared log. The answers to closing come from two fields
 * that a test sets beforehand.
 */
#include "tests/vcl/life_form.h"

#include "platform/vcl/class_publisher.h"

namespace vcltest {

VCL_PUBLISH(TfrmLife) {}

TfrmLife::TfrmLife(vcl::TComponent* owner) : TForm(owner) {
    PublishHandler("FormCreate", &TfrmLife::FormCreate);
    PublishHandler("FormShow", &TfrmLife::FormShow);
    PublishHandler("FormHide", &TfrmLife::FormHide);
    PublishHandler("FormActivate", &TfrmLife::FormActivate);
    PublishHandler("FormDeactivate", &TfrmLife::FormDeactivate);
    PublishHandler("FormCloseQuery", &TfrmLife::FormCloseQuery);
    PublishHandler("FormClose", &TfrmLife::FormClose);
    PublishHandler("FormDestroy", &TfrmLife::FormDestroy);
    PublishHandler("ControlClick", &TfrmLife::ControlClick);
    PublishHandler("ControlEnter", &TfrmLife::ControlEnter);
    PublishHandler("ControlExit", &TfrmLife::ControlExit);
    PublishField("chkA", &TfrmLife::chkA);
    PublishField("chkB", &TfrmLife::chkB);
    PublishField("btnOk", &TfrmLife::btnOk);
    PublishField("btnCancel", &TfrmLife::btnCancel);
    // Comes last because loading needs the names published above; until it has run, the four
    // control pointers are null.
    LoadForm();
}

void TfrmLife::FormCloseQuery(vcl::TObject*, bool& allowed) {
    // Logged before the answer is given, so a refused close leaves its entry too.
    log.push_back("closequery");
    allowed = canClose;
}

void TfrmLife::FormClose(vcl::TObject*, vcl::TCloseAction& action) {
    log.push_back("close");
    action = closeAction;
}

std::string TfrmLife::NameOf(vcl::TObject* sender) {
    // The cast gives null for a null sender as well as for one that is not a component; both are
    // logged as a question mark.
    auto* component = dynamic_cast<vcl::TComponent*>(sender);
    return component ? component->Name() : "?";
}

} // namespace vcltest

// The form of tests/vcl/forms/life.form: it writes every event of its life and of its controls to a
// log that outlives it.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/button.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/form.h"

namespace vcltest {

class TfrmLife : public vcl::TForm {
    VCL_CLASS(TfrmLife, vcl::TForm)

    explicit TfrmLife(vcl::TComponent* owner);

    static inline std::vector<std::string> log;
    // What OnClose answers, and whether OnCloseQuery lets the form close.
    vcl::TCloseAction closeAction = vcl::caHide;
    bool canClose = true;

    vcl::TCheckBox* chkA = nullptr;
    vcl::TCheckBox* chkB = nullptr;
    vcl::TButton* btnOk = nullptr;
    vcl::TButton* btnCancel = nullptr;

private:
    void FormCreate(vcl::TObject*) { log.push_back("create"); }
    void FormShow(vcl::TObject*) { log.push_back("show"); }
    void FormHide(vcl::TObject*) { log.push_back("hide"); }
    void FormActivate(vcl::TObject*) { log.push_back("activate " + Name()); }
    void FormDeactivate(vcl::TObject*) { log.push_back("deactivate " + Name()); }
    void FormCloseQuery(vcl::TObject*, bool& allowed);
    void FormClose(vcl::TObject*, vcl::TCloseAction& action);
    void FormDestroy(vcl::TObject*) { log.push_back("destroy"); }
    void ControlClick(vcl::TObject* sender) { log.push_back(NameOf(sender) + " click"); }
    void ControlEnter(vcl::TObject* sender) { log.push_back(NameOf(sender) + " enter"); }
    void ControlExit(vcl::TObject* sender) { log.push_back(NameOf(sender) + " exit"); }
    static std::string NameOf(vcl::TObject* sender);
};

} // namespace vcltest

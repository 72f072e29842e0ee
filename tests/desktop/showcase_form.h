// A form with one control of every class the screen draws, at known places, for painting and
// automation tests.
#pragma once

#include <memory>

#include "platform/desktop/paint/geometry.h"
#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/progress_bar.h"
#include "platform/vcl/speed_button.h"
#include "platform/vcl/track_bar.h"

namespace zorvtest {

class ShowcaseForm {
public:
    // Builds the form "frmShowcase" at (60, 40), shown; chkRouting's clicks are counted.
    ShowcaseForm();
    ~ShowcaseForm();
    ShowcaseForm(const ShowcaseForm&) = delete;
    ShowcaseForm& operator=(const ShowcaseForm&) = delete;

    vcl::TForm& form() { return *form_; }
    // A control's top-left corner on the screen.
    desktop::Point ScreenPointOf(const vcl::TControl& control, int dx = 0, int dy = 0) const;

    int routingClicks = 0;
    vcl::TPanel* pnTop = nullptr;
    vcl::TCheckBox* chkRouting = nullptr;
    vcl::TCheckBox* chkOff = nullptr;
    vcl::TButton* btnOk = nullptr;
    vcl::TSpeedButton* sbMute = nullptr;
    vcl::TTrackBar* tckGsif = nullptr;
    vcl::TComboBox* boxRate = nullptr;
    vcl::TProgressBar* barProgress = nullptr;

private:
    std::unique_ptr<vcl::TApplication> application_;
    vcl::TForm* form_;
};

} // namespace zorvtest

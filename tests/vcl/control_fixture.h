// A shown form to place controls on, owned by an application object.
#pragma once

#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

namespace vcltest {

class ControlTest : public ::testing::Test {
protected:
    ControlTest() : form(new vcl::TForm(&application)) {
        form->SetBounds(100, 100, 400, 300);
        form->Show();
    }

    // A new control of class T owned by the form, inside parent (the form when null).
    template <class T> T* Make(vcl::TRect bounds, vcl::TWinControl* parent = nullptr) {
        auto* control = new T(form);
        control->SetParent(parent ? parent : form);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return control;
    }

    vcl::TApplication application;
    vcl::TForm* form;
};

// Counts the events raised by one sender.
struct EventCounter {
    int count = 0;
    vcl::TNotifyEvent Handler() {
        return vcl::TNotifyEvent([this](vcl::TObject*) { ++count; });
    }
};

} // namespace vcltest

// Registers the mixer windows with the control window. The program entry calls it once.
#pragma once

#include "mixer/mixer_window.h"
#include "shell/window_classes.h"

namespace mixer {

// A window class as the control window opens it: made by TMixerWindow::Create, ready when Ready.
template <class Window> shell::MixerWindowClass MixerWindowClassOf() {
    return {[](vcl::TComponent* owner) -> vcl::TForm* { return TMixerWindow::Create<Window>(owner); },
            [](const vcl::TForm& window) { return static_cast<const TMixerWindow&>(window).Ready; }};
}

void RegisterMixerWindows();

} // namespace mixer

/*
 * Keeps one replaceable entry for each mixer window kind and one for the settings dialog. Every
 * entry starts as a stand-by whose create raises EAbort, so a lookup always yields something
 * callable.
 */
#include "shell/window_classes.h"

#include <array>

#include "platform/vcl/exceptions.h"

namespace shell {

namespace {

MixerWindowClass UnavailableMixerWindow() {
    return {[](vcl::TComponent*) -> vcl::TForm* { vcl::Abort(); }, [](const vcl::TForm&) { return false; }};
}

// A static inside the function is built on first use, so units may register from their own static
// initialisers in whatever order these run. The array needs one entry for each MixerWindowKind.
std::array<MixerWindowClass, 4>& MixerWindowClasses() {
    static std::array<MixerWindowClass, 4> classes{UnavailableMixerWindow(), UnavailableMixerWindow(),
                                                   UnavailableMixerWindow(), UnavailableMixerWindow()};
    return classes;
}

SettingsDialogClass& SettingsDialog() {
    static SettingsDialogClass dialogClass = [](vcl::TComponent*, int, driverlink::DriverConfigBlock&,
                                                int) -> vcl::TForm* { vcl::Abort(); };
    return dialogClass;
}

} // namespace

void RegisterMixerWindowClass(MixerWindowKind kind, MixerWindowClass windowClass) {
    MixerWindowClasses()[std::size_t(kind)] = std::move(windowClass);
}

void RegisterSettingsDialogClass(SettingsDialogClass dialogClass) {
    SettingsDialog() = std::move(dialogClass);
}

// The reference leads to the entry itself, so a later registration changes what it shows.
const MixerWindowClass& FindMixerWindowClass(MixerWindowKind kind) {
    return MixerWindowClasses()[std::size_t(kind)];
}

const SettingsDialogClass& FindSettingsDialogClass() {
    return SettingsDialog();
}

} // namespace shell

// The GSIF track bars: coupled so that granularity never exceeds latency above its minimum, and sent to
// the driver on the fly with every move; the record takes them only when the settings are applied.
#include "driverlink/config_call.h"
#include "settings/settings_dialog.h"
#include "shell/manager_state.h"

namespace settings {

namespace {

// The on-the-fly record carries the positions scaled by 1000 / 800.
std::int32_t TimingOf(int position) {
    return std::int32_t(position * 1000 / 800);
}

} // namespace

void TdlgCfg::tckKerningChange(vcl::TObject*) {
    GsifChanged(tckKerning);
}

void TdlgCfg::tckPreloadChange(vcl::TObject*) {
    GsifChanged(tckPreload);
}

void TdlgCfg::GsifChanged(vcl::TTrackBar* moved) {
    if (TrackGuard != 0)
        return;
    int latencyMinimum = tckPreload->Min();
    if (tckPreload->Position() - latencyMinimum < tckKerning->Position()) {
        TrackGuard = -1;
        try {
            if (moved == tckKerning)
                tckPreload->SetPosition(tckKerning->Position() + latencyMinimum);
            else
                tckKerning->SetPosition(tckPreload->Position() - latencyMinimum);
        } catch (...) {
            TrackGuard = 0;
            throw;
        }
        TrackGuard = 0;
    }
    SendGsifTiming();
    btnApply->SetEnabled(true);
}

void TdlgCfg::SendGsifTiming() {
    driverlink::GsifTiming timing{};
    timing.Granularity = TimingOf(tckKerning->Position());
    timing.Latency = TimingOf(tckPreload->Position());
    driverlink::CallDriverConfig(shell::DriverLinkEnabled, driverlink::kSetConfigOnTheFly, &timing,
                                 sizeof(timing));
}

} // namespace settings

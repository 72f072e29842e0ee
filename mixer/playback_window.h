// TPlaybackWindow: what the two output windows share, mirror images of each other. Per card the
// playback selection (what the output plays: the application program's playback, the other output's
// signal, the analog input or the digital input), the switch between sources with its fallback to the
// previous choice, a refresh once a second that follows choices made elsewhere and enables or disables
// the two choices the driver may block, and meters that show whatever the output currently plays.
//
// Source values (byte 0 of a routing word): 0 the program (no SourceHandles; the output's own meters),
// 1 the other output device, 2 the analog input device, 3 the digital input device.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "mixer/mixer_window.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/timer.h"

namespace mixer {

// A window's own numbers of the playback selection.
struct PlaybackTraits {
    int kind;        // the window's output device: 0 analog, 1 digital
    int partnerKind; // the other output device, whose signal source 1 plays
    // The source (2 analog input, 3 digital input) that the other output may take for itself; while
    // it has it, gatedTags are disabled. The driver's use count includes this window's own two
    // SourceHandles while it meters that source.
    int sharedSource;
    std::array<int, 2> gatedTags;
    // The digital outputs window asks the driver first and stops its meters only once it agreed.
    bool askDriverFirst;
};

class TPlaybackWindow : public TMixerWindow, private MeterCards {
    VCL_CLASS(TPlaybackWindow, TMixerWindow)

    TPlaybackWindow(vcl::TComponent* owner, const WindowLayout& layout, std::int32_t& windowHeight,
                    const PlaybackTraits& traits);
    ~TPlaybackWindow() override;

    // Paused during each switch, running from the first refresh on.
    vcl::TTimer* SecTimer = nullptr;

    // Control opens of each card's own output device and of the other output device: index card × 2
    // + channel.
    std::array<driverlink::ControlHandle, 2 * driverlink::kMaxCards> ControlHandles{};
    std::array<driverlink::ControlHandle, 2 * driverlink::kMaxCards> PartnerHandles{};
    // The two control opens of the device whose levels a card's meters show; 0 for source 0.
    std::array<driverlink::ControlHandle, 2 * driverlink::kMaxCards> SourceHandles{};
    // The card's own routing word (byte 0: the window's record of its source) and the other
    // output's word as last read; allocated by the show.
    std::array<driverlink::SharedBlock, driverlink::kMaxCards> RoutingBlocks{};
    std::array<driverlink::SharedBlock, driverlink::kMaxCards> PartnerRoutingBlocks{};
    // The choice a refused switch falls back to.
    std::array<vcl::TRadioButton*, driverlink::kMaxCards> LastChoice{};
    bool RefreshBusy = false;

    // The window's record of the card's source.
    int Source(int card) const;
    // Re-reads the routing words, follows a source chosen elsewhere and enables or disables the gated
    // choices. Nothing while it runs already or while a refused switch waits for its fallback.
    void RefreshPlayback();

protected:
    // The published handlers (the windows publish them under their own names).
    void btnRouteClick(vcl::TObject* sender);
    void btnRouteExit(vcl::TObject* sender);
    void SecTimerTimer(vcl::TObject* sender);

    // The radio buttons that choose a source (the digital outputs window has format buttons too).
    virtual bool IsSourceButton(const vcl::TRadioButton& button) const;
    // A switch starts (before any driver traffic).
    virtual void SwitchStarting() {}
    // The driver refused card's new source. Returns true when the fallback is to run now; a window
    // that first tells the user returns false and later calls RunPendingFallback.
    virtual bool SwitchRefused(int card) = 0;
    // The other output window, when it is open.
    virtual TPlaybackWindow* PartnerWindow() const = 0;
    // The driver's read that the window needs beyond the routing words; false fails the show.
    virtual bool ReadOutputState() = 0;

    // The fallback of the refused switch that waits: its card returns to the choice it had when the
    // switch started, and the refresh runs again.
    void RunPendingFallback();
    // While set, a refused switch waits for its fallback: no refresh, no other switch.
    bool FallbackPending() const { return pending_.card >= 0; }
    // The window is still there after a nested message loop (for example a message box) returned.
    std::shared_ptr<const bool> Alive() const { return alive_; }

    bool ReadDriverState() final;
    void FillMeters() override;
    void ReleaseControls() override;

private:
    // The card's meters by its source.
    void StartCardMeters(int card) override;
    void StopCardMeters(int card) override;
    bool ReadCardPeaks(int card) override;

    std::span<driverlink::ControlHandle> CardSourceHandles(int card);
    void SwitchSource(int card, int source);
    void OpenSource(int card, int source);
    void CloseSource(int card);
    void StopSourceMeters(int card);
    void StartSourceMeters(int card);
    void SendSourceMeters(int card, bool start);
    bool Blocked(int card) const;
    void FindChoices();
    // Checks previous (which switches back to it) and lets the refresh run again.
    void FallBack(int card, vcl::TRadioButton* previous);

    const PlaybackTraits& traits_;
    std::array<std::vector<vcl::TRadioButton*>, driverlink::kMaxCards> choices_;
    struct PendingFallback {
        int card = -1;
        vcl::TRadioButton* previous = nullptr;
    } pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace mixer

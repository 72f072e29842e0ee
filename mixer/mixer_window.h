// TMixerWindow: what the four mixer windows share. It builds a window in the common order (icon,
// control opens, one strip per card cloned from the designed one, fader wiring, meters, fixed blocks),
// runs the meter engine, shows and hides sections while keeping the window's fixed height, limits its
// size, adds the system-menu entries, keeps the settings store, and runs the life cycle. A window
// class adds its controls, numbers and driver traffic through the hooks below, and its constructor
// publishes its own handlers and fields, registers its handle sets and meter traffic, then calls
// LoadForm. Its form description binds OnCreate, OnShow, OnClose and OnDestroy to FormCreate,
// FormShow, FormClose and FormDestroy, and names pnChecks, pnHeader and lbLabel; the control window
// opens it through MixerWindowClassOf (mixer_window_classes.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "controls/level_meter.h"
#include "controls/slider.h"
#include "driverlink/control_opens.h"
#include "driverlink/shared_block.h"
#include "mixer/meter_engine.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

namespace mixer {

// The fixed numbers of a window class.
struct WindowLayout {
    int designClientHeight;
    int stripStep;
    int minimumWidth;
    // The maximised width is the larger of maximisedFloor and perCard × cards + extra; the maximum
    // tracking width is the same, or perCard × cards + extra alone when trackIgnoresFloor.
    int maximisedFloor;
    int perCard;
    int extra;
    bool trackIgnoresFloor;
    // The output windows widen the header by a strip step before cloning it.
    bool widenHeader;

    int MaximisedWidth(int cards) const;
    int MaxTrackWidth(int cards) const;
};

// A section of the main panel: its check box in pnChecks, the panel it shows, what goes with it
// (bvLine with the meters), and what the window moves by hand below it.
struct Section {
    vcl::TCheckBox* box = nullptr;
    vcl::TControl* panel = nullptr;
    std::vector<vcl::TControl*> companions;
    std::vector<vcl::TControl*> below;
    bool meters = false;
};

// A window's control handles of one device: index card × 2 + channel.
struct ControlHandleSet {
    bool isOutput = false;
    std::span<driverlink::ControlHandle> handles;
};

class TMixerWindow : public vcl::TForm {
    VCL_CLASS(TMixerWindow, vcl::TForm)

    // windowHeight: the class's WindowHeight, one integer per window class.
    TMixerWindow(vcl::TComponent* owner, const WindowLayout& layout, std::int32_t& windowHeight);
    ~TMixerWindow() override;

    vcl::TPanel* pnChecks = nullptr;
    vcl::TPanel* pnHeader = nullptr;
    vcl::TLabel* lbLabel = nullptr;

    bool Ready = false;
    // Set when a control open aborted FormCreate; the window class's factory then frees it and
    // passes the silent abort on (the library's OnCreate swallows it).
    bool CreateAborted = false;
    // A window whose settings were never loaded saves none, so it cannot overwrite the stored ones
    // with its design-time state.
    bool SettingsLoaded = false;
    bool FaderUpdates = false;
    int CloneCard = 0;
    int NextFaderNumber = 2;
    int NextLinkPair = 1;
    win::HMENU SystemMenu{};
    driverlink::SharedBlock LevelBlock;
    std::vector<controls::TLevelMeter*> Meters;
    MeterEngine Engine{Meters, LevelBlock};

    std::int32_t WindowHeight() const { return windowHeight_; }
    const std::vector<Section>& Sections() const { return sections_; }

    // The meter engine for the window's cards.
    void StartMeters();
    void StopMeters();
    // Section check box clicked (its new state is already set).
    void SectionClick(vcl::TCheckBox* box);
    // Shows or hides pnChecks, the system-menu entry " Fenstersteuerung anzeigen".
    void TogglePanelChecks();

    // The silent abort of a failed control open reaches the caller: the half-built window is freed
    // (its FormDestroy releases what it took) and EAbort raised.
    template <class Window> static Window* Create(vcl::TComponent* owner);

protected:
    // Step 2 of FormCreate: the window's control opens (OpenControlRange raises the silent abort).
    virtual void OpenControls() = 0;
    // The window's sections, through AddSection (its fields are bound by now).
    virtual void AddSections() = 0;
    // Step 3: radio Tags and the window's own clone counters.
    virtual void PrepareClones() {}
    // The window's main panel (grpInput or pnGround) and what moves up when a single card's header
    // is hidden.
    virtual vcl::TControl* MainPanel() const = 0;
    virtual std::vector<vcl::TControl*> BelowHeader() const = 0;
    // The strip containers cloned per card, in order.
    virtual std::vector<vcl::TControl*> StripContainers() const = 0;
    // A clone of a strip control for card CloneCard: by default faders are numbered and named, link
    // boxes named, untagged panels tagged with the card, bevels dropped.
    virtual void StripCloned(vcl::TControl*& clone);
    // Step 7 (analog windows): the fader's link box is the check box among its parent's children.
    virtual bool HasFaders() const { return false; }
    virtual void WireFader(controls::TSlider* fader, vcl::TCheckBox* box);
    // Step 8: by default every meter the window owns in component order.
    virtual void FillMeters();
    // Step 10: the window's fixed blocks besides LevelBlock (through HoldBlock); false when one failed.
    virtual bool AllocateBlocks() = 0;
    // FormShow: the driver reads before the settings; false fails the show.
    virtual void ShowStarting() {}
    virtual bool ReadDriverState() = 0;
    // FormShow, after the settings were loaded.
    virtual void SettingsApplied() {}
    // FormDestroy: control handles the window holds beyond its handle sets.
    virtual void ReleaseControls() {}

    // The window's sections, in the order WM_SYSCOMMAND checks their boxes; its handle sets and
    // meter traffic (the constructor registers these).
    void AddSection(Section section) { sections_.push_back(std::move(section)); }
    void AddControlHandles(ControlHandleSet set) { handleSets_.push_back(set); }
    void SetMeterTraffic(const MeterTraffic& traffic) { Engine.SetTraffic(traffic); }
    // Allocates a fixed block (flags, size) that FormDestroy releases; false when it failed.
    bool HoldBlock(driverlink::SharedBlock& block, win::WORD flags, win::DWORD size);

    int Cards() const;

    // The published handlers of every window.
    void FormCreate(vcl::TObject* sender);
    void FormShow(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void FormDestroy(vcl::TObject* sender);

private:
    void HideSingleHeader();
    void CloneStrips();
    void HeaderCloned(vcl::TControl*& clone);
    void ChangeHeight(int delta);
    void ShowMainPanel();
    void MeterTick(vcl::TMessage& message);
    void PeakPoll(vcl::TMessage& message);
    void WMGetMinMaxInfo(vcl::TMessage& message);
    void WMSysCommand(vcl::TMessage& message);

    const WindowLayout& layout_;
    std::int32_t& windowHeight_;
    std::vector<Section> sections_;
    std::vector<ControlHandleSet> handleSets_;
    std::vector<driverlink::SharedBlock*> heldBlocks_;
};

template <class Window> Window* TMixerWindow::Create(vcl::TComponent* owner) {
    auto* window = new Window(owner);
    if (window->CreateAborted) {
        delete window;
        vcl::Abort();
    }
    return window;
}

} // namespace mixer

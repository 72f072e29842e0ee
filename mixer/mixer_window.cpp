/*
 * Carries the life cycle shared by the mixer windows, with virtual methods for what differs.
 * FormCreate opens the controls, clones the first card's strip for the other cards and allocates
 * the blocks; FormShow reads the driver, loads the settings and starts the meters. Sections tie a
 * check box to a panel, and opening or closing one resizes the main panel and the window together.
 * The outer height is kept in windowHeight_, which also sets the limits given to Windows.
 * FormDestroy stops the meters before it closes the handles and frees the blocks.
 */
#include "mixer/mixer_window.h"

#include <algorithm>
#include <string>

#include "driverlink/discovery.h"
#include "formutil/clone_components.h"
#include "formutil/settings_store.h"
#include "formutil/system_menu.h"
#include "formutil/system_menu_ids.h"
#include "mixer/fader_pairs.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/exceptions.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "shell/about.h"
#include "shell/control_window.h"

namespace mixer {

namespace {

constexpr std::int16_t kWithGeometry = -1;
constexpr std::int32_t kStoredTag = -1;
constexpr win::UINT kLevelBlockSize = 8;

} // namespace

int WindowLayout::MaximisedWidth(int cards) const {
    // With a floor of 300, 100 per card and 20 extra, one card gives 300 and three cards give 320.
    return std::max(maximisedFloor, perCard * cards + extra);
}

int WindowLayout::MaxTrackWidth(int cards) const {
    // When the floor is ignored, the user can be held to a narrower width than the maximised one.
    return trackIgnoresFloor ? perCard * cards + extra : MaximisedWidth(cards);
}

VCL_PUBLISH(TMixerWindow) {}

// The height is kept by reference to a variable of the derived window's file, so it outlives the
// window object.
TMixerWindow::TMixerWindow(vcl::TComponent* owner, const WindowLayout& layout, std::int32_t& windowHeight)
    : TForm(owner), layout_(layout), windowHeight_(windowHeight) {
    PublishHandler("FormCreate", &TMixerWindow::FormCreate);
    PublishHandler("FormShow", &TMixerWindow::FormShow);
    PublishHandler("FormClose", &TMixerWindow::FormClose);
    PublishHandler("FormDestroy", &TMixerWindow::FormDestroy);
    PublishField("pnChecks", &TMixerWindow::pnChecks);
    PublishField("pnHeader", &TMixerWindow::pnHeader);
    PublishField("lbLabel", &TMixerWindow::lbLabel);
    RegisterMessageHandler(kMeterTick, &TMixerWindow::MeterTick);
    RegisterMessageHandler(kPeakPoll, &TMixerWindow::PeakPoll);
    RegisterMessageHandler(win::WM_GETMINMAXINFO, &TMixerWindow::WMGetMinMaxInfo);
    RegisterMessageHandler(win::WM_SYSCOMMAND, &TMixerWindow::WMSysCommand);
}

TMixerWindow::~TMixerWindow() = default;

int TMixerWindow::Cards() const {
    return driverlink::CardCount;
}

bool TMixerWindow::HoldBlock(driverlink::SharedBlock& block, win::WORD flags, win::DWORD size) {
    if (!driverlink::AllocSharedBlock(flags, size, driverlink::BlockAccess::Fixed, block))
        return false;
    // Only the address is stored, so the block must stay in place until FormDestroy frees it.
    heldBlocks_.push_back(&block);
    return true;
}

void TMixerWindow::FormCreate(vcl::TObject*) {
    Icon()->SetHandle(shell::MixerIcon);
    // Only an EAbort sets CreateAborted; it is thrown on, so nothing below runs.
    try {
        OpenControls();
    } catch (const vcl::EAbort&) {
        CreateAborted = true;
        throw;
    }
    AddSections();
    // Comes before CloneStrips, so that the clones are made from finished tags.
    PrepareClones();
    // Frame height plus the designed client height: a 30-pixel frame and 140 give 170. Later
    // changes go through ChangeHeight, which adds to this value.
    windowHeight_ = Height() - ClientHeight() + layout_.designClientHeight;
    if (Cards() == 1)
        HideSingleHeader();
    CloneStrips();
    // Wiring waits for the clones, so that the faders of all strips get the check box found on
    // their own parent.
    if (HasFaders())
        ForEachFader(this, [this](controls::TSlider* fader) {
            vcl::TWinControl* strip = fader->Parent();
            for (int i = 0; i < strip->ControlCount(); ++i)
                if (auto* box = dynamic_cast<vcl::TCheckBox*>(strip->Controls(i)))
                    WireFader(fader, box);
        });
    FillMeters();
    Engine.DecayPeriod = 40;
    Engine.PollPeriod = 100;
    // Both allocations are tried before Ready is worked out, so AllocateBlocks runs even when the
    // level block fails.
    bool level = HoldBlock(LevelBlock, driverlink::kBlockZeroInitMovable, kLevelBlockSize);
    bool own = AllocateBlocks();
    Ready = level && own;
    if (shell::MixControlWnd) {
        vcl::TNotifyEvent activeChanged(shell::MixControlWnd, &shell::TMixControlWnd::FormActiveChanged);
        SetOnActivate(activeChanged);
        SetOnDeactivate(activeChanged);
    }
}

void TMixerWindow::HideSingleHeader() {
    int height = pnHeader->Height();
    pnHeader->Hide();
    // The controls below move up by the header's height, and the main panel and window shrink by
    // the same amount to leave no gap.
    for (vcl::TControl* control : BelowHeader())
        control->SetTop(control->Top() - height);
    MainPanel()->SetHeight(MainPanel()->Height() - height);
    ChangeHeight(-height);
}

void TMixerWindow::CloneStrips() {
    for (int card = 1; card < Cards(); ++card) {
        // Set before cloning, because the clone callbacks read it to name and tag the new
        // controls.
        CloneCard = card;
        // With a step of 150, the strip of card 2 starts 300 pixels to the right of the first.
        int offset = card * layout_.stripStep;
        for (vcl::TControl* container : StripContainers()) {
            container->SetWidth(container->Width() + layout_.stripStep);
            formutil::CloneComponents(container, container, offset, 0,
                                      formutil::TClonedEvent(this, &TMixerWindow::StripCloned));
        }
        if (layout_.widenHeader)
            pnHeader->SetWidth(pnHeader->Width() + layout_.stripStep);
        formutil::CloneComponents(pnHeader, pnHeader, offset, 0,
                                  formutil::TClonedEvent(this, &TMixerWindow::HeaderCloned));
    }
}

void TMixerWindow::StripCloned(vcl::TControl*& clone) {
    if (auto* fader = dynamic_cast<controls::TSlider*>(clone)) {
        fader->SetNumber(NextFaderNumber);
        fader->SetName("Slider" + std::to_string(NextFaderNumber));
        ++NextFaderNumber;
    } else if (auto* box = dynamic_cast<vcl::TCheckBox*>(clone)) {
        ++NextLinkPair;
        // Link boxes are named after the two faders of their pair: pair 2 gives chkLink34.
        int n = 2 * NextLinkPair;
        box->SetName("chkLink" + std::to_string(n - 1) + std::to_string(n));
    } else if (vcl::Is<vcl::TBevel>(clone)) {
        delete clone; // the separator line exists once per window
        clone = nullptr;
    } else if (&clone->ClassInfo() == &vcl::TPanel::StaticClassInfo() && clone->Tag() == 0) {
        // The test is for the exact class, so derived panels are left alone, and a tag other than
        // 0 is kept.
        clone->SetTag(CloneCard);
    }
}

void TMixerWindow::HeaderCloned(vcl::TControl*& clone) {
    if (auto* label = dynamic_cast<vcl::TLabel*>(clone)) {
        std::string caption = label->Caption();
        // The last character is taken to be the first card's digit: a caption ending in 1 ends in
        // 2 for card 1. An empty caption just gets the number.
        if (!caption.empty())
            caption.pop_back();
        label->SetCaption(caption + std::to_string(CloneCard + 1));
    }
}

void TMixerWindow::WireFader(controls::TSlider* fader, vcl::TCheckBox* box) {
    fader->SetLinkCheck(box);
}

// Component order becomes the meter index, card × 2 + channel, which works because the strips are
// cloned card by card after the first.
void TMixerWindow::FillMeters() {
    Meters.clear();
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* meter = dynamic_cast<controls::TLevelMeter*>(Components(i)))
            Meters.push_back(meter);
}

void TMixerWindow::FormShow(vcl::TObject*) {
    if (!Ready)
        return;
    ShowStarting();
    if (!ReadDriverState()) {
        // Later shows then return at once, and the size limits are no longer applied.
        Ready = false;
        return;
    }
    formutil::LoadSettings(this, shell::kSettingsStore, "", kWithGeometry, kStoredTag);
    // FormClose saves only when this is set, so a show that failed earlier does not overwrite the
    // stored settings.
    SettingsLoaded = true;
    SettingsApplied();
    // Metering runs only while its panel is visible. If loading the settings has already started
    // it through SectionClick, Engine.Start returns at once.
    auto meters = std::find_if(sections_.begin(), sections_.end(), [](const Section& s) { return s.meters; });
    if (meters != sections_.end() && meters->panel->Visible())
        StartMeters();
    if (!pnChecks->Visible()) {
        // TogglePanelChecks goes by the current visibility, so the panel is shown first to make
        // the toggle take its hiding branch, with the height and alignment changes.
        pnChecks->Show();
        TogglePanelChecks();
    }
    SystemMenu = formutil::BuildSystemMenu(pnChecks, formutil::SystemMenuIdOf(shell::AboutBox), false);
}

void TMixerWindow::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    if (SettingsLoaded)
        formutil::SaveSettings(this, shell::kSettingsStore, "", kWithGeometry, kStoredTag);
    StopMeters();
    // The message is posted, so the control window handles it after this handler has returned. The
    // cast to TForm fixes which base pointer the receiver gets.
    if (shell::MixControlWnd)
        win::PostMessageA(shell::MixControlWnd->Handle(), shell::UM_CHILDCLOSED, 0,
                          reinterpret_cast<win::LPARAM>(static_cast<vcl::TForm*>(this)));
}

// Also for a window freed without closing (the program ending): no timer outlives it.
void TMixerWindow::FormDestroy(vcl::TObject*) {
    // Stopping the meters sends messages on the control handles, so it has to come before they are
    // closed.
    StopMeters();
    ReleaseControls();
    for (const ControlHandleSet& set : handleSets_)
        driverlink::CloseControls(set.isOutput, int(set.handles.size()), set.handles);
    for (driverlink::SharedBlock* block : heldBlocks_)
        driverlink::FreeSharedBlock(*block, driverlink::BlockAccess::Fixed);
    heldBlocks_.clear();
}

void TMixerWindow::StartMeters() {
    Engine.Start(Handle(), Cards());
}

void TMixerWindow::StopMeters() {
    Engine.Stop(Cards());
}

void TMixerWindow::ChangeHeight(int delta) {
    // Updated before SetHeight, because Windows asks for the size limits during the resize and
    // WMGetMinMaxInfo answers with this value; the old height would block the change.
    windowHeight_ += delta;
    SetHeight(Height() + delta);
}

// The main panel is aligned to the top whenever the window height changes here, so that it keeps
// its own height and the checks panel accounts for the difference. Once it is alone, it fills the
// client area.
void TMixerWindow::TogglePanelChecks() {
    if (pnChecks->Visible()) {
        pnChecks->Hide();
        ChangeHeight(-pnChecks->Height());
        pnChecks->SetAlign(vcl::alNone);
        MainPanel()->SetAlign(vcl::alClient);
    } else {
        MainPanel()->SetAlign(vcl::alTop);
        ChangeHeight(pnChecks->Height());
        pnChecks->SetAlign(vcl::alClient);
        pnChecks->Show();
    }
    formutil::UpdateSystemMenuEntry(pnChecks);
}

// Undoes the hiding at the end of SectionClick: the window grows by the height the main panel
// kept. The panel fills the window only if the checks panel is hidden.
void TMixerWindow::ShowMainPanel() {
    vcl::TControl* main = MainPanel();
    main->Show();
    ChangeHeight(main->Height());
    if (!pnChecks->Visible())
        main->SetAlign(vcl::alClient);
}

// Opening a 60-pixel section shows its panel, moves the controls below it down by 60 and makes the
// main panel and the window 60 taller; closing does the reverse. Meters stop before their panel is
// hidden and start after it is shown. A box that belongs to no section only updates its menu
// entry.
void TMixerWindow::SectionClick(vcl::TCheckBox* box) {
    formutil::UpdateSystemMenuEntry(box);
    auto section =
        std::find_if(sections_.begin(), sections_.end(), [box](const Section& s) { return s.box == box; });
    if (section == sections_.end())
        return;
    vcl::TControl* main = MainPanel();
    int height = section->panel->Height();
    int sign = box->Checked() ? 1 : -1;
    if (box->Checked()) {
        if (!main->Visible())
            ShowMainPanel();
    } else if (section->meters) {
        StopMeters();
    }
    section->panel->SetVisible(box->Checked());
    for (vcl::TControl* companion : section->companions)
        companion->SetVisible(box->Checked());
    for (vcl::TControl* control : section->below)
        control->SetTop(control->Top() + sign * height);
    main->SetHeight(main->Height() + sign * height);
    ChangeHeight(sign * height);
    if (box->Checked()) {
        if (section->meters)
            StartMeters();
    } else if (std::none_of(sections_.begin(), sections_.end(),
                            [](const Section& s) { return s.panel->Visible(); })) {
        // With the last section closed, the main panel goes too. Top alignment lets it keep its
        // height while hidden, which ShowMainPanel needs to restore the window.
        main->SetAlign(vcl::alTop);
        main->Hide();
        ChangeHeight(-main->Height());
    }
}

void TMixerWindow::MeterTick(vcl::TMessage& message) {
    Engine.Tick(message, Cards());
}

void TMixerWindow::PeakPoll(vcl::TMessage& message) {
    Engine.Poll(message, Cards());
}

void TMixerWindow::WMGetMinMaxInfo(vcl::TMessage& message) {
    if (Ready) {
        auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam);
        int cards = Cards();
        // Minimum and maximum height are the same value, so the user can change only the width.
        // Until the window is Ready, the limits stay as Windows filled them in.
        info->ptMaxSize = win::POINT{layout_.MaximisedWidth(cards), windowHeight_};
        info->ptMaxPosition = win::POINT{0, 0};
        info->ptMinTrackSize = win::POINT{layout_.minimumWidth, windowHeight_};
        info->ptMaxTrackSize = win::POINT{layout_.MaxTrackWidth(cards), windowHeight_};
    }
    message.Result = 0;
}

void TMixerWindow::WMSysCommand(vcl::TMessage& message) {
    // The standard commands are handled first; an id that belongs to no object of the window's own
    // menu entries ends here.
    Inherited(message);
    vcl::TComponent* object = formutil::ObjectOfSystemMenuId(message.WParam);
    if (!object)
        return;
    for (const Section& section : sections_)
        if (object == section.box) {
            // Changing the box raises its click event, so the menu takes the same path through
            // SectionClick as the mouse.
            section.box->SetChecked(!section.box->Checked());
            return;
        }
    // The object is not null at this point, so an AboutBox that does not exist cannot match.
    if (object == shell::AboutBox)
        shell::AboutBox->ShowModal();
    else if (object == pnChecks)
        TogglePanelChecks();
}

} // namespace mixer

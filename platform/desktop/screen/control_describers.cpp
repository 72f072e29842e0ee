/*
 * Turns a control into a JSON tree: the fields common to all controls, then those added by
 * describers for its class and its ancestors, then its children by recursion. The describers sit
 * in one process-wide table keyed by class info, which already holds the library's classes when a
 * program first adds to it. A mutex guards the table for both registration and lookup, but
 * describers run on a copied list after the lock is released.
 */
#include "platform/desktop/screen/control_describers.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/vcl/check_box.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/progress_bar.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/speed_button.h"
#include "platform/vcl/tab_sheet.h"
#include "platform/vcl/track_bar.h"

namespace desktop {

namespace {

// Wraps a function for a concrete control type as a general describer. The unchecked cast holds
// because ChainOf picks an entry only when its class is the control's own or one of its ancestors.
template <class T>
void Describe(std::map<const vcl::TClassInfo*, ControlDescriber>& map,
              std::function<void(const T&, nlohmann::json&)> fn) {
    map[&T::StaticClassInfo()] = [fn](const vcl::TControl& c, nlohmann::json& out) {
        fn(static_cast<const T&>(c), out);
    };
}

template <class T> void Range(const T& c, nlohmann::json& out) {
    out["position"] = c.Position();
    out["min"] = c.Min();
    out["max"] = c.Max();
}

struct Describers {
    std::mutex mutex;
    std::map<const vcl::TClassInfo*, ControlDescriber> byClass;

    Describers() {
        Describe<vcl::TCheckBox>(byClass, [](const vcl::TCheckBox& c, nlohmann::json& out) {
            out["checked"] = c.Checked();
            // Written only when true, so a reader must take a missing "grayed" as false.
            if (c.State() == vcl::cbGrayed)
                out["grayed"] = true;
        });
        Describe<vcl::TRadioButton>(
            byClass, [](const vcl::TRadioButton& c, nlohmann::json& out) { out["checked"] = c.Checked(); });
        Describe<vcl::TSpeedButton>(
            byClass, [](const vcl::TSpeedButton& c, nlohmann::json& out) { out["down"] = c.Down(); });
        Describe<vcl::TTrackBar>(byClass, Range<vcl::TTrackBar>);
        Describe<vcl::TProgressBar>(byClass, Range<vcl::TProgressBar>);
        Describe<vcl::TComboBox>(byClass, [](const vcl::TComboBox& c, nlohmann::json& out) {
            nlohmann::json items = nlohmann::json::array();
            for (int i = 0; i < c.Items()->Count(); ++i)
                items.push_back(c.Items()->Strings(i));
            out["items"] = items;
            out["itemIndex"] = c.ItemIndex();
            out["droppedDown"] = c.DroppedDown();
            // A valid index wins over the control's own text: with three items, index 1 reports
            // the second item, while -1 or 3 falls back to Text().
            out["text"] = c.ItemIndex() >= 0 && c.ItemIndex() < c.Items()->Count()
                              ? c.Items()->Strings(c.ItemIndex())
                              : c.Text();
        });
        Describe<vcl::TEdit>(byClass,
                             [](const vcl::TEdit& c, nlohmann::json& out) { out["text"] = c.Text(); });
        Describe<vcl::TPageControl>(byClass, [](const vcl::TPageControl& c, nlohmann::json& out) {
            out["activePage"] = c.ActivePage() ? c.ActivePage()->Name() : "";
        });
    }
};

Describers& All() {
    // Built on first call, so registrations made during static initialisation find it ready, and
    // never deleted, so it also outlasts static destruction.
    static auto* describers = new Describers;
    return *describers;
}

std::vector<ControlDescriber> ChainOf(const vcl::TControl& control) {
    Describers& all = All();
    std::lock_guard lock(all.mutex);
    std::vector<ControlDescriber> chain;
    for (const vcl::TClassInfo* info = &control.ClassInfo(); info; info = info->Parent()) {
        auto it = all.byClass.find(info);
        // The walk goes from the control's class up to the root, so inserting at the front leaves
        // the most basic class first. A derived class's describer thus runs later and can
        // overwrite a key set by its ancestor's.
        if (it != all.byClass.end())
            chain.insert(chain.begin(), it->second);
    }
    return chain;
}

} // namespace

void RegisterControlDescriber(const vcl::TClassInfo& classInfo, ControlDescriber describer) {
    Describers& all = All();
    std::lock_guard lock(all.mutex);
    // All() has filled in the library's describers by now, so registering one of those classes
    // replaces the built-in entry and is not undone later.
    all.byClass[&classInfo] = std::move(describer);
}

nlohmann::json DescribeControl(const vcl::TControl& control) {
    vcl::TRect bounds = control.ScreenBounds();
    auto* windowed = dynamic_cast<const vcl::TWinControl*>(&control);
    nlohmann::json out{
        {"class", control.ClassName()},
        {"name", control.Name()},
        {"caption", control.Caption()},
        {"tag", control.Tag()},
        {"visible", control.Visible()},
        {"enabled", control.Enabled()},
        {"focused", windowed && windowed->Focused()},
        {"rect", nlohmann::json::array({bounds.Left, bounds.Top, bounds.Width(), bounds.Height()})}};
    if (!control.Hint().empty())
        out["hint"] = control.Hint();
    // ChainOf has dropped the mutex by the time these run, so a describer may itself call
    // DescribeControl or RegisterControlDescriber without deadlock.
    for (const auto& describe : ChainOf(control))
        describe(control, out);
    nlohmann::json children = nlohmann::json::array();
    if (windowed)
        for (int i = 0; i < windowed->ControlCount(); ++i)
            children.push_back(DescribeControl(*windowed->Controls(i)));
    // Set after the describers, so a "children" value from one of them is lost; the common fields
    // above can be overridden. A control that is not windowed gets an empty array.
    out["children"] = children;
    return out;
}

} // namespace desktop

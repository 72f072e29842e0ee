// Menu items as components: a caption, a check mark and a click handler.
#pragma once

#include <string>

#include "platform/vcl/component.h"
#include "platform/vcl/event.h"

namespace vcl {

// A plain holder of state: the setters store the value and notify nobody, so whatever displays the
// item has to read the values again after a change. A new item is enabled, visible and unchecked.
// Click passes the item itself as the sender and does not look at Enabled or Visible, so a caller
// that wants disabled items to stay silent tests that first.
class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)

    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }

    // What choosing the item does: its OnClick.
    void Click() { onClick_(this); }

    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(const TNotifyEvent& handler) { onClick_ = handler; }

private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::string hint_;
    TNotifyEvent onClick_;
};

} // namespace vcl

/*
 * Publishes the menu item's properties by name. The setters behind them each store one independent
 * field, so the order in which properties are set does not matter.
 */
#include "platform/vcl/menu_item.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TMenuItem) {
    p.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    p.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked);
    p.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled);
    p.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    p.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible);
    p.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
}

} // namespace vcl

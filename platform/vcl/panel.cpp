/*
 * Publishes the properties of the panel. The class itself adds only a constructor to TCustomPanel,
 * so the accessors named here are inherited, and a change in how a property behaves belongs in the
 * base classes.
 */
#include "platform/vcl/panel.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

// Each string is the published name and is independent of the C++ accessor names, so renaming a
// method does not rename the property. Although written with TPanel, a pointer to an inherited
// member has the type of the class that declares it, so Property has to accept members of base
// classes too. A property added to a base class is not published by this list until it gets a line
// here.
VCL_PUBLISH(TPanel) {
    p.Property("Align", &TPanel::Align, &TPanel::SetAlign);
    p.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment);
    p.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner);
    p.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter);
    p.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth);
    p.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth);
    p.Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle);
    p.Property("Caption", &TPanel::Caption, &TPanel::SetCaption);
    p.Property("Color", &TPanel::Color, &TPanel::SetColor);
    p.Property("Ctl3D", &TPanel::Ctl3D, &TPanel::SetCtl3D);
    p.Property("Enabled", &TPanel::Enabled, &TPanel::SetEnabled);
    p.Property("Font", &TPanel::Font, &TPanel::SetFont);
    p.Property("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor);
    p.Property("ParentCtl3D", &TPanel::ParentCtl3D, &TPanel::SetParentCtl3D);
    p.Property("ParentFont", &TPanel::ParentFont, &TPanel::SetParentFont);
    p.Property("ParentShowHint", &TPanel::ParentShowHint, &TPanel::SetParentShowHint);
    p.Property("ShowHint", &TPanel::ShowHint, &TPanel::SetShowHint);
    p.Property("TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder);
    p.Property("TabStop", &TPanel::TabStop, &TPanel::SetTabStop);
    p.Property("Visible", &TPanel::Visible, &TPanel::SetVisible);
    p.Property("OnClick", &TPanel::OnClick, &TPanel::SetOnClick);
    p.Property("OnDblClick", &TPanel::OnDblClick, &TPanel::SetOnDblClick);
    p.Property("OnEnter", &TPanel::OnEnter, &TPanel::SetOnEnter);
    p.Property("OnExit", &TPanel::OnExit, &TPanel::SetOnExit);
    p.Property("OnMouseDown", &TPanel::OnMouseDown, &TPanel::SetOnMouseDown);
    p.Property("OnMouseMove", &TPanel::OnMouseMove, &TPanel::SetOnMouseMove);
    p.Property("OnMouseUp", &TPanel::OnMouseUp, &TPanel::SetOnMouseUp);
    p.Property("OnResize", &TPanel::OnResize, &TPanel::SetOnResize);
}

} // namespace vcl

/*
 * Publishes the properties and events of TForm under the names that form descriptions use. Each
 * entry ties a name to a getter and a setter, so a value set by name goes through the same setter
 * as one set from code. The class adds no behaviour of its own to TCustomForm.
 */
#include "platform/vcl/form.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

// The quoted names have to match the text of existing form descriptions, so renaming a C++ method
// must leave its string as it is.
VCL_PUBLISH(TForm) {
    p.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
    p.Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons);
    p.Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle);
    p.Property("Caption", &TForm::Caption, &TForm::SetCaption);
    p.Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
    p.Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
    p.Property("Color", &TForm::Color, &TForm::SetColor);
    p.Property("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D);
    p.Property("Enabled", &TForm::Enabled, &TForm::SetEnabled);
    // The font is an object with a published list of its own, which is how a dotted path such as
    // "Font.Style" reaches a single attribute.
    p.Property("Font", &TForm::Font, &TForm::SetFont);
    p.Property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle);
    p.Property("Icon", &TForm::Icon, &TForm::SetIcon);
    p.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview);
    p.Property("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder);
    p.Property("ParentFont", &TForm::ParentFont, &TForm::SetParentFont);
    p.Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
    p.Property("Position", &TForm::Position, &TForm::SetPosition);
    p.Property("Scaled", &TForm::Scaled, &TForm::SetScaled);
    p.Property("ShowHint", &TForm::ShowHint, &TForm::SetShowHint);
    p.Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight);
    p.Property("Visible", &TForm::Visible, &TForm::SetVisible);
    // An enumeration type needs an EnumInfo function next to it before its properties can be
    // published.
    p.Property("WindowState", &TForm::WindowState, &TForm::SetWindowState);
    // From here on the entries are events. Their values are handlers, and one published by a form
    // carries its name, so the event can tell which handler it calls.
    p.Property("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate);
    p.Property("OnClick", &TForm::OnClick, &TForm::SetOnClick);
    p.Property("OnClose", &TForm::OnClose, &TForm::SetOnClose);
    p.Property("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery);
    p.Property("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate);
    p.Property("OnDblClick", &TForm::OnDblClick, &TForm::SetOnDblClick);
    p.Property("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate);
    p.Property("OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy);
    p.Property("OnHide", &TForm::OnHide, &TForm::SetOnHide);
    p.Property("OnKeyDown", &TForm::OnKeyDown, &TForm::SetOnKeyDown);
    p.Property("OnMouseDown", &TForm::OnMouseDown, &TForm::SetOnMouseDown);
    p.Property("OnMouseMove", &TForm::OnMouseMove, &TForm::SetOnMouseMove);
    p.Property("OnMouseUp", &TForm::OnMouseUp, &TForm::SetOnMouseUp);
    p.Property("OnResize", &TForm::OnResize, &TForm::SetOnResize);
    p.Property("OnShow", &TForm::OnShow, &TForm::SetOnShow);
}

} // namespace vcl

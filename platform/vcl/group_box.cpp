/*
 * Draws a frame with the caption set into its top edge and works out the area left for controls
 * inside it. Paint and AlignArea both depend on the height of "0" in the control's font and on
 * Ctl3D, so a change to the frame or caption layout has to be made in both.
 */
#include "platform/vcl/group_box.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/text_metrics.h"

namespace vcl {

VCL_PUBLISH(TGroupBox) {
    p.Property("Align", &TGroupBox::Align, &TGroupBox::SetAlign);
    p.Property("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption);
    p.Property("Color", &TGroupBox::Color, &TGroupBox::SetColor);
    p.Property("Ctl3D", &TGroupBox::Ctl3D, &TGroupBox::SetCtl3D);
    p.Property("Enabled", &TGroupBox::Enabled, &TGroupBox::SetEnabled);
    p.Property("Font", &TGroupBox::Font, &TGroupBox::SetFont);
    p.Property("ParentColor", &TGroupBox::ParentColor, &TGroupBox::SetParentColor);
    p.Property("ParentCtl3D", &TGroupBox::ParentCtl3D, &TGroupBox::SetParentCtl3D);
    p.Property("ParentFont", &TGroupBox::ParentFont, &TGroupBox::SetParentFont);
    p.Property("ParentShowHint", &TGroupBox::ParentShowHint, &TGroupBox::SetParentShowHint);
    p.Property("ShowHint", &TGroupBox::ShowHint, &TGroupBox::SetShowHint);
    p.Property("TabOrder", &TGroupBox::TabOrder, &TGroupBox::SetTabOrder);
    p.Property("TabStop", &TGroupBox::TabStop, &TGroupBox::SetTabStop);
    p.Property("Visible", &TGroupBox::Visible, &TGroupBox::SetVisible);
    p.Property("OnClick", &TGroupBox::OnClick, &TGroupBox::SetOnClick);
    p.Property("OnDblClick", &TGroupBox::OnDblClick, &TGroupBox::SetOnDblClick);
    p.Property("OnEnter", &TGroupBox::OnEnter, &TGroupBox::SetOnEnter);
    p.Property("OnExit", &TGroupBox::OnExit, &TGroupBox::SetOnExit);
    p.Property("OnMouseDown", &TGroupBox::OnMouseDown, &TGroupBox::SetOnMouseDown);
    p.Property("OnMouseMove", &TGroupBox::OnMouseMove, &TGroupBox::SetOnMouseMove);
    p.Property("OnMouseUp", &TGroupBox::OnMouseUp, &TGroupBox::SetOnMouseUp);
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 185, 105);
}

TRect TGroupBox::AlignArea() const {
    // Below the caption line, inside the frame.
    int inset = Ctl3D() ? 2 : 1;
    // With a client area of 185 by 105, text 13 pixels high and Ctl3D on, the result is {2, 15,
    // 183, 103}.
    TRect area = ClientRect();
    return {area.Left + inset, area.Top + MeasureText(*Font(), "0").Y + inset, area.Right - inset,
            area.Bottom - inset};
}

void TGroupBox::Paint(TCanvas& canvas) {
    // The font comes first because the text measurements below, and the frame's position with
    // them, depend on it.
    canvas.Font()->Assign(Font());
    int textHeight = canvas.TextHeight("0");
    // Text 13 pixels high puts the top edge at y = 5, so the line runs behind the middle of the
    // caption.
    TRect frame{0, textHeight / 2 - 1, Width(), Height()};
    // This method can end with a clear brush, so the solid style is set again before anything is
    // framed or filled.
    canvas.Brush()->SetStyle(bsSolid);
    if (Ctl3D()) {
        // An etched line: a light frame, and the shadow one pixel up and left of it.
        frame.Left += 1;
        frame.Top += 1;
        canvas.Brush()->SetColor(clBtnHighlight);
        canvas.FrameRect(frame);
        // The shadow is drawn second so that it wins where the two frames cross. At 185 by 105
        // with 13-pixel text, the light frame is {1, 6, 185, 105} and the shadow {0, 5, 184, 104}.
        frame = frame.Offset(-1, -1);
        canvas.Brush()->SetColor(clBtnShadow);
    } else {
        canvas.Brush()->SetColor(clWindowFrame);
    }
    canvas.FrameRect(frame);
    std::string text = DisplayText(Caption());
    // Without a caption the frame keeps an unbroken top edge.
    if (text.empty())
        return;
    TRect label{8, 0, 8 + canvas.TextWidth(text), textHeight};
    // Filling the label with the box's own colour cuts a gap in the frame line; the text is then
    // drawn over it with a clear brush.
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(label);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextRect(label, label.Left, 0, text);
}

} // namespace vcl

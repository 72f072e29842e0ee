/*
 * Shows a picture, optionally centred or with the control sized to fit it. Changes to the picture
 * arrive through its OnChange event at PictureChanged, which adjusts the bounds and repaints;
 * Paint then fetches the image afresh.
 */
#include "platform/vcl/image.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TImage) {
    p.Property("Align", &TImage::Align, &TImage::SetAlign);
    p.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize);
    p.Property("Center", &TImage::Center, &TImage::SetCenter);
    p.Property("ParentShowHint", &TImage::ParentShowHint, &TImage::SetParentShowHint);
    p.Property("Picture", &TImage::Picture, &TImage::SetPicture);
    p.Property("ShowHint", &TImage::ShowHint, &TImage::SetShowHint);
    p.Property("Visible", &TImage::Visible, &TImage::SetVisible);
    p.Property("OnClick", &TImage::OnClick, &TImage::SetOnClick);
    p.Property("OnDblClick", &TImage::OnDblClick, &TImage::SetOnDblClick);
    p.Property("OnMouseDown", &TImage::OnMouseDown, &TImage::SetOnMouseDown);
    p.Property("OnMouseMove", &TImage::OnMouseMove, &TImage::SetOnMouseMove);
    p.Property("OnMouseUp", &TImage::OnMouseUp, &TImage::SetOnMouseUp);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    // The handler captures this, which is sound because the image owns the picture that holds the
    // handler.
    picture_->SetOnChange(TNotifyEvent([this](TObject*) { PictureChanged(); }));
}

void TImage::PictureChanged() {
    TGraphic* graphic = picture_->Graphic();
    // An absent or empty graphic leaves the bounds alone, so the control does not shrink to
    // nothing.
    if (autoSize_ && graphic && !graphic->Empty())
        SetBounds(Left(), Top(), graphic->Width(), graphic->Height());
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
    if (autoSize != autoSize_) {
        autoSize_ = autoSize;
        // Switching on fits the control to the current picture at once; switching off keeps the
        // present size and only repaints.
        PictureChanged();
    }
}

void TImage::SetCenter(bool center) {
    if (center != center_) {
        center_ = center;
        Invalidate();
    }
}

void TImage::Paint(TCanvas& canvas) {
    TGraphic* graphic = picture_->Graphic();
    auto image = graphic ? graphic->Image() : std::nullopt;
    if (!image)
        return;
    // A 32-pixel image in a 105-pixel control starts at (105 - 32) / 2 = 36. An image wider than
    // the control gets a negative start, so it overhangs both sides about equally.
    int x = center_ ? (Width() - image->width) / 2 : 0;
    int y = center_ ? (Height() - image->height) / 2 : 0;
    canvas.Draw(x, y, *image);
}

} // namespace vcl

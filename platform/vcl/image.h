// Images: a picture (bitmap or icon) on the form.
#pragma once

#include <memory>

#include "platform/vcl/graphic_control.h"
#include "platform/vcl/picture.h"

namespace vcl {

class TImage : public TGraphicControl {
    VCL_CLASS(TImage, TGraphicControl)

    explicit TImage(TComponent* owner);

    // The image keeps ownership; the pointer is valid only as long as the control.
    TPicture* Picture() const { return picture_.get(); }
    // Assigns into the existing picture instead of replacing it, so the change handler set in the
    // constructor and pointers from Picture stay valid.
    void SetPicture(const TPicture* picture) { picture_->Assign(picture); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Center() const { return center_; }
    void SetCenter(bool center);

    void Paint(TCanvas& canvas) override;

private:
    void PictureChanged();

    std::unique_ptr<TPicture> picture_;
    // While set, each reported change of a non-empty picture overwrites the control's width and
    // height.
    bool autoSize_ = false;
    bool center_ = false;
};

} // namespace vcl

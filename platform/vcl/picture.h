// What an image control shows: a bitmap or an icon, made on first use of Bitmap() or Icon().
#pragma once

#include <memory>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/icon.h"

namespace vcl {

class TPicture : public TGraphicsObject {
    VCL_CLASS(TPicture, TGraphicsObject)

    TPicture() = default;

    // The current picture, or null.
    TGraphic* Graphic() const { return graphic_.get(); }
    // The picture as a bitmap (an icon, if any, makes room for it), and likewise as an icon.
    TBitmap* Bitmap() const;
    TIcon* Icon() const;

    void Assign(const TPersistent* source) override;

private:
    template <class G> G* GraphicAs() const;

    mutable std::unique_ptr<TGraphic> graphic_;
};

} // namespace vcl

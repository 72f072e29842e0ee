// A bitmap held as pixels (a speed button's glyph, an image's picture).
#pragma once

#include "platform/vcl/graphic.h"

namespace vcl {

class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)

    TBitmap() = default;

    bool Empty() const override { return image_.argb.empty(); }
    std::optional<win::IconImage> Image() const override;
    void SetImage(win::IconImage image);

    void Assign(const TPersistent* source) override;

protected:
    void LoadResource(win::HICON icon) override;

private:
    win::IconImage image_{0, 0, {}};
};

} // namespace vcl

/*
 * Holds a picture as pixels, where an empty pixel array means no picture: Image then returns
 * nullopt.
 */
#include "platform/vcl/bitmap.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TBitmap) {}

std::optional<win::IconImage> TBitmap::Image() const {
    if (Empty())
        return std::nullopt;
    return image_;
}

void TBitmap::SetImage(win::IconImage image) {
    image_ = std::move(image);
    Changed();
}

void TBitmap::Assign(const TPersistent* source) {
    auto* graphic = dynamic_cast<const TGraphic*>(source);
    if (!graphic) {
        TGraphic::Assign(source);
        return;
    }
    // An empty source graphic clears this bitmap, and the change is still reported.
    SetImage(graphic->Image().value_or(win::IconImage{0, 0, {}}));
}

// Takes ownership of the icon and destroys it, even when no pixels could be read.
void TBitmap::LoadResource(win::HICON icon) {
    image_ = win::GetIconImage(icon).value_or(win::IconImage{0, 0, {}});
    win::DestroyIcon(icon);
}

} // namespace vcl

/*
 * Holds at most one graphic, a bitmap or an icon, and passes its changes on as changes of the
 * picture.
 */
#include "platform/vcl/picture.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TPicture) {
    p.Property("Bitmap", &TPicture::Bitmap);
    p.Property("Icon", &TPicture::Icon);
}

// Asking for the other class replaces the current graphic with a new empty one, so the old content
// is lost and pointers to it become invalid.
template <class G> G* TPicture::GraphicAs() const {
    if (auto* existing = dynamic_cast<G*>(graphic_.get()))
        return existing;
    auto graphic = std::make_unique<G>();
    graphic->SetOnChange(TNotifyEvent([this](TObject*) { const_cast<TPicture*>(this)->Changed(); }));
    graphic_ = std::move(graphic);
    return static_cast<G*>(graphic_.get());
}

TBitmap* TPicture::Bitmap() const {
    return GraphicAs<TBitmap>();
}

TIcon* TPicture::Icon() const {
    return GraphicAs<TIcon>();
}

void TPicture::Assign(const TPersistent* source) {
    auto* picture = dynamic_cast<const TPicture*>(source);
    if (!picture) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Tests the source's graphic before calling Icon or Bitmap, since those create one on demand.
    if (auto* icon = dynamic_cast<const TIcon*>(picture->Graphic()))
        Icon()->Assign(icon);
    else if (picture->Graphic())
        Bitmap()->Assign(picture->Graphic());
    else if (graphic_) {
        graphic_.reset();
        // With the graphic gone, nothing else is left to report the change.
        Changed();
    }
}

} // namespace vcl

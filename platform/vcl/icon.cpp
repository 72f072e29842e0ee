/*
 * Holds an icon handle and a flag telling whether this object must destroy it: LoadResource sets
 * the flag, while SetHandle leaves a new handle unowned.
 */
#include "platform/vcl/icon.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TIcon) {}

TIcon::~TIcon() {
    ReleaseOwned();
}

void TIcon::ReleaseOwned() {
    if (owned_)
        win::DestroyIcon(handle_);
    owned_ = false;
}

void TIcon::SetHandle(win::HICON handle) {
    // Without this return, setting an owned handle again would destroy the icon and keep its dead
    // handle.
    if (handle == handle_)
        return;
    ReleaseOwned();
    handle_ = handle;
    Changed();
}

std::optional<win::IconImage> TIcon::Image() const {
    if (!handle_)
        return std::nullopt;
    return win::GetIconImage(handle_);
}

void TIcon::Assign(const TPersistent* source) {
    auto* icon = dynamic_cast<const TIcon*>(source);
    if (!icon) {
        TGraphic::Assign(source);
        return;
    }
    // Shares the source's handle without owning it, so the handle must outlive its use here.
    SetHandle(icon->handle_);
}

// Changed is not called here, because SetResourceName calls it afterwards.
void TIcon::LoadResource(win::HICON icon) {
    ReleaseOwned();
    handle_ = icon;
    owned_ = true;
}

} // namespace vcl

/*
 * Derives a picture's size from its image and loads pictures by resource name, leaving the storage
 * of the icon to the subclass through LoadResource.
 */
#include "platform/vcl/graphic.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TGraphic) {
    p.Property("ResourceName", &TGraphic::ResourceName, &TGraphic::SetResourceName);
}

int TGraphic::Width() const {
    auto image = Image();
    return image ? image->width : 0;
}

int TGraphic::Height() const {
    auto image = Image();
    return image ? image->height : 0;
}

void TGraphic::SetResourceName(const std::string& name) {
    win::HICON icon = win::LoadIconA(win::GetModuleHandleA(nullptr), name.c_str());
    if (!icon)
        throw EResNotFound("Resource " + name + " not found");
    // Reached only with a loaded icon, so a missing resource leaves the old name and picture in
    // place.
    resourceName_ = name;
    LoadResource(icon);
    Changed();
}

} // namespace vcl

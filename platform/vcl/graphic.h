// Pictures that controls show (bitmaps, icons). Images come from the program's resources
// (platform/win/icons.h), named in form descriptions by ResourceName.
#pragma once

#include <optional>
#include <string>

#include "platform/vcl/graphics_object.h"
#include "platform/win/icons.h"

namespace vcl {

class TGraphic : public TGraphicsObject {
    VCL_CLASS(TGraphic, TGraphicsObject)

    virtual bool Empty() const = 0;
    // The picture's pixels, for painting; nothing when empty.
    virtual std::optional<win::IconImage> Image() const = 0;
    int Width() const;
    int Height() const;

    const std::string& ResourceName() const { return resourceName_; }
    // Loads the named image of the program's resources (EResNotFound when there is none).
    void SetResourceName(const std::string& name);

protected:
    virtual void LoadResource(win::HICON icon) = 0;

private:
    std::string resourceName_;
};

} // namespace vcl

// An icon by its handle. A handle given with SetHandle stays the giver's; one loaded through
// ResourceName belongs to the icon and is destroyed with it.
#pragma once

#include "platform/vcl/graphic.h"

namespace vcl {

class TIcon : public TGraphic {
    VCL_CLASS(TIcon, TGraphic)

    TIcon() = default;
    ~TIcon() override;

    win::HICON Handle() const { return handle_; }
    void SetHandle(win::HICON handle);

    bool Empty() const override { return !handle_; }
    std::optional<win::IconImage> Image() const override;

    void Assign(const TPersistent* source) override;

protected:
    void LoadResource(win::HICON icon) override;

private:
    void ReleaseOwned();

    win::HICON handle_;
    bool owned_ = false;
};

} // namespace vcl

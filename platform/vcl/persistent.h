// Objects that can copy their state from another (fonts, string lists, pictures) and carry
// published properties.
#pragma once

#include "platform/vcl/object.h"

namespace vcl {

class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)

    // Copies the state of source; raises EConvertError when neither side knows the other's class.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* destination) const;
};

} // namespace vcl

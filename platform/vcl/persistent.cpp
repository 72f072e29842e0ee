/*
 * Copies between objects in two steps: Assign hands the work to the source's AssignTo, which
 * raises unless overridden. A class can therefore support a copy from either side.
 */
#include "platform/vcl/persistent.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TPersistent) {}

void TPersistent::Assign(const TPersistent* source) {
    if (source)
        source->AssignTo(this);
    else
        throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* destination) const {
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + destination->ClassName());
}

} // namespace vcl

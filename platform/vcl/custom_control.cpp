/*
 * Gives TCustomControl an empty publishing body, adding nothing of its own.
 */
#include "platform/vcl/custom_control.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TCustomControl) {}

} // namespace vcl

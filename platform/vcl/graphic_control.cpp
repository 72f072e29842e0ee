/*
 * Publishes TGraphicControl without adding a property of its own.
 */
#include "platform/vcl/graphic_control.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TGraphicControl) {}

} // namespace vcl

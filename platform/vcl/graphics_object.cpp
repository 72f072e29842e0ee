/*
 * Publishes TGraphicsObject without a property; OnChange stays out of form descriptions.
 */
#include "platform/vcl/graphics_object.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TGraphicsObject) {}

} // namespace vcl

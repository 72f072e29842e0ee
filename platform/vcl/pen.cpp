/*
 * Changes pen state and reports it through Changed only when a value really differs, so setting
 * the same value again causes no notification.
 */
#include "platform/vcl/pen.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TPen) {
    p.Property("Color", &TPen::Color, &TPen::SetColor);
    p.Property("Style", &TPen::Style, &TPen::SetStyle);
    p.Property("Width", &TPen::Width, &TPen::SetWidth);
}

void TPen::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
        Changed();
    }
}

void TPen::SetStyle(TPenStyle style) {
    if (style_ != style) {
        style_ = style;
        Changed();
    }
}

void TPen::SetWidth(int width) {
    if (width_ != width) {
        width_ = width;
        Changed();
    }
}

// The cast gives null for a null source as well as for another class; both go to the inherited
// Assign.
void TPen::Assign(const TPersistent* source) {
    if (auto* pen = dynamic_cast<const TPen*>(source))
        Assign(*pen);
    else
        TGraphicsObject::Assign(source);
}

// Compares and copies the fields directly so that a change of all three raises Changed once, after
// the pen is complete.
void TPen::Assign(const TPen& source) {
    if (color_ == source.color_ && style_ == source.style_ && width_ == source.width_)
        return;
    color_ = source.color_;
    style_ = source.style_;
    width_ = source.width_;
    Changed();
}

} // namespace vcl

/*
 * Keeps a fill colour and style and calls Changed only when a value really differs, so repeated
 * assignments of the same brush cost just a comparison.
 */
#include "platform/vcl/brush.h"

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TBrush) {
    p.Property("Color", &TBrush::Color, &TBrush::SetColor);
    p.Property("Style", &TBrush::Style, &TBrush::SetStyle);
}

void TBrush::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
        Changed();
    }
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style_ != style) {
        style_ = style;
        Changed();
    }
}

void TBrush::Assign(const TPersistent* source) {
    if (auto* brush = dynamic_cast<const TBrush*>(source))
        Assign(*brush);
    else
        TGraphicsObject::Assign(source);
}

// Copies both fields before the single Changed call, so a listener does not see a half-copied
// brush.
void TBrush::Assign(const TBrush& source) {
    if (color_ == source.color_ && style_ == source.style_)
        return;
    color_ = source.color_;
    style_ = source.style_;
    Changed();
}

} // namespace vcl

/*
 * Holds the font's attributes and reports each real change once through Changed. The point size is
 * not stored: Size and SetSize convert from and to the pixel height. Assign and the comparison
 * work on the same six fields.
 */
#include "platform/vcl/font.h"

#include <cmath>

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TFont) {
    p.Property("Charset", &TFont::Charset, &TFont::SetCharset);
    p.Property("Color", &TFont::Color, &TFont::SetColor);
    p.Property("Height", &TFont::Height, &TFont::SetHeight);
    p.Property("Name", &TFont::Name, &TFont::SetName);
    p.Property("Pitch", &TFont::Pitch, &TFont::SetPitch);
    p.Property("Size", &TFont::Size, &TFont::SetSize);
    p.Property("Style", &TFont::Style, &TFont::SetStyle);
}

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is formed in double, so it cannot overflow int.
    return int(std::lround(double(a) * b / c));
}

void TFont::SetName(const std::string& name) {
    if (name_ != name) {
        name_ = name;
        Changed();
    }
}

void TFont::SetHeight(int height) {
    if (height_ != height) {
        height_ = height;
        Changed();
    }
}

int TFont::Size() const {
    // The default height of -11 gives -11 * 72 / 96 = -8.25, rounded to -8, so size 8.
    return -MulDiv(height_, 72, kPixelsPerInch);
}

void TFont::SetSize(int size) {
    // Size 8 gives 8 * 96 / 72 = 10.67, rounded to 11, so height -11. The minus sign selects
    // character height.
    SetHeight(-MulDiv(size, kPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles style) {
    if (style_ != style) {
        style_ = style;
        Changed();
    }
}

void TFont::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
        Changed();
    }
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset_ != charset) {
        charset_ = charset;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch_ != pitch) {
        pitch_ = pitch;
        Changed();
    }
}

void TFont::Assign(const TPersistent* source) {
    auto* font = dynamic_cast<const TFont*>(source);
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    // An equal font raises no change.
    if (*this == *font)
        return;
    // The fields are copied directly because the setters would call Changed for each one.
    name_ = font->name_;
    height_ = font->height_;
    style_ = font->style_;
    color_ = font->color_;
    charset_ = font->charset_;
    pitch_ = font->pitch_;
    Changed();
}

bool operator==(const TFont& a, const TFont& b) {
    // A new field must be added here too, or Assign would ignore fonts that differ only in it.
    return a.name_ == b.name_ && a.height_ == b.height_ && a.style_ == b.style_ && a.color_ == b.color_ &&
           a.charset_ == b.charset_ && a.pitch_ == b.pitch_;
}

} // namespace vcl

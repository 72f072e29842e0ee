// A font: face name, height in pixels (negative: character height without internal leading), the
// point size at 96 pixels per inch, styles and colour.
#pragma once

#include <string>

#include "platform/vcl/graphics_object.h"
#include "platform/vcl/graphics_types.h"

namespace vcl {

class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)

    static constexpr int kPixelsPerInch = 96;

    TFont() = default;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int size);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);

    void Assign(const TPersistent* source) override;
    friend bool operator==(const TFont& a, const TFont& b);

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
};

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

} // namespace vcl

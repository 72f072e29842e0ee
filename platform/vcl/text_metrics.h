// Text extents outside painting (a label sizing itself, the tabs of a page control). The screen sets
// the measurer that its canvas uses; until then an estimate of the classic fonts stands in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/vcl/control_types.h"
#include "platform/vcl/font.h"

namespace vcl {

// Width (X) and height (Y) of one line of text in pixels.
using TTextMeasurer = std::function<TPoint(const TFont& font, std::string_view text)>;

void SetTextMeasurer(TTextMeasurer measurer);
TPoint MeasureText(const TFont& font, std::string_view text);

// Characters of UTF-8 text (length limits count these, never bytes).
int Utf8Length(std::string_view text);
// The first count characters of UTF-8 text.
std::string Utf8Prefix(std::string_view text, int count);
// A caption as shown: "&" marks the accelerator and is not drawn, "&&" is one "&".
std::string DisplayText(std::string_view caption);

} // namespace vcl

// Writing (part of) an image surface as a PNG file.
#pragma once

#include <cairo.h>
#include <string>

#include "platform/desktop/paint/geometry.h"

namespace desktop {

// Writes the area of the surface as a PNG; false (with the reason in *error) when it cannot.
bool WritePng(cairo_surface_t* surface, const Rect& area, const std::string& path, std::string* error);

} // namespace desktop

/*
 * Copies the part of the surface that lies inside the requested area to a surface of its own and
 * writes that as a PNG.
 */
#include "platform/desktop/paint/png_file.h"

namespace desktop {

bool WritePng(cairo_surface_t* surface, const Rect& area, const std::string& path, std::string* error) {
    Rect full{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    Rect part = full.Intersect(area);
    if (part.empty()) {
        *error = "the area is off the screen";
        return false;
    }
    cairo_surface_flush(surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, part.w, part.h);
    cairo_t* cr = cairo_create(copy);
    // The negative offset brings the part's top-left corner to (0, 0) of the copy.
    cairo_set_source_surface(cr, surface, -part.x, -part.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    // If the copy could not be created, its error status comes out here too, so the steps before
    // need no checks.
    cairo_status_t status = cairo_surface_write_to_png(copy, path.c_str());
    cairo_surface_destroy(copy);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace desktop

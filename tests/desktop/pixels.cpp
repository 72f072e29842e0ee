/*
 * Reads single pixels from cairo image surfaces, whether decoded from a PNG or painted through a
 * Painter. Both classes go through PixelAt, so colours compare in one form.
 */
#include "tests/desktop/pixels.h"

#include <cstdint>

namespace zorvtest {

desktop::Rgb PixelAt(cairo_surface_t* surface, int x, int y) {
    // Cairo may still hold back drawing, so it must be flushed before the bytes are read directly.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Pixels take 4 bytes and rows lie stride bytes apart: with stride 80, (3, 2) is at byte 172.
    // The mask drops the top byte, which is no colour.
    auto value = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    return desktop::Rgb{value & 0xFFFFFF};
}

PngImage::PngImage(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}

PngImage::~PngImage() {
    cairo_surface_destroy(surface_);
}

bool PngImage::ok() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

int PngImage::width() const {
    return cairo_image_surface_get_width(surface_);
}

int PngImage::height() const {
    return cairo_image_surface_get_height(surface_);
}

TestCanvas::TestCanvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)),
      painter_(std::make_unique<desktop::Painter>(cr_)) {
    painter_->Fill(desktop::Rect{0, 0, width, height}, kBackground);
}

TestCanvas::~TestCanvas() {
    // The painter was built on cr_, so it goes before the context and surface.
    painter_.reset();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

desktop::Rgb TestCanvas::At(int x, int y) {
    return PixelAt(surface_, x, y);
}

} // namespace zorvtest

// Reading pixels back from cairo surfaces and PNG files, and a small surface to paint on.
#pragma once

#include <cairo.h>
#include <memory>
#include <string>

#include "platform/desktop/paint/painter.h"

namespace zorvtest {

desktop::Rgb PixelAt(cairo_surface_t* surface, int x, int y);

// A PNG file's pixels (the surface is destroyed with the object).
class PngImage {
public:
    explicit PngImage(const std::string& path);
    ~PngImage();
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    bool ok() const;
    int width() const;
    int height() const;
    desktop::Rgb At(int x, int y) const { return PixelAt(surface_, x, y); }

private:
    cairo_surface_t* surface_;
};

// An RGB surface with a painter on it, filled with a colour no classic element uses.
class TestCanvas {
public:
    static constexpr desktop::Rgb kBackground{0x123456};
    TestCanvas(int width, int height);
    ~TestCanvas();
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;
    desktop::Painter& painter() { return *painter_; }
    desktop::Rgb At(int x, int y);

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::unique_ptr<desktop::Painter> painter_;
};

} // namespace zorvtest

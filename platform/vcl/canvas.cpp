/*
 * Draws a 3D frame as nested one-pixel outlines, shrinking the caller's rectangle as it goes and
 * restoring the pen's colour and width.
 */
#include "platform/vcl/canvas.h"

#include <array>

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TCanvas) {}

void TCanvas::Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width) {
    TColor savedColor = pen_.Color();
    int savedWidth = pen_.Width();
    pen_.SetWidth(1);
    for (int i = 0; i < width; ++i) {
        int right = rect.Right - 1, bottom = rect.Bottom - 1;
        pen_.SetColor(topColor);
        Polyline(std::array<TPoint, 3>{{{rect.Left, bottom}, {rect.Left, rect.Top}, {right, rect.Top}}});
        pen_.SetColor(bottomColor);
        // Runs to Left - 1 so that the bottom-left corner is painted even if the end point is left
        // out.
        Polyline(std::array<TPoint, 3>{{{right, rect.Top}, {right, bottom}, {rect.Left - 1, bottom}}});
        // With width 2, {0, 0, 10, 10} ends as {2, 2, 8, 8}.
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
    pen_.SetColor(savedColor);
    pen_.SetWidth(savedWidth);
}

} // namespace vcl

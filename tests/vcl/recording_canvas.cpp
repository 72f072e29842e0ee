/*
 * Turns drawing calls into lines of text, so that a test can compare what was drawn as strings.
 * Each drawing override appends one entry made of its coordinates and, for most shapes, the names
 * of the current pen or brush colours; nothing is painted. LineTo is the one that also changes the
 * canvas, since it moves the pen.
 */
#include "tests/vcl/recording_canvas.h"

#include "platform/vcl/graphics_types.h"

namespace vcltest {

std::string TRecordingCanvas::ColorName(vcl::TColor color) {
    // A colour without an identifier is written as its decimal number.
    return vcl::IdentMap(color).ToIdent(color).value_or(std::to_string(int(color)));
}

std::string TRecordingCanvas::Rect(int left, int top, int right, int bottom) {
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom);
}

void TRecordingCanvas::LineTo(int x, int y) {
    // The line starts where the pen stands, so the position has to be read before SetPenPos moves
    // it.
    calls.push_back("line " + ColorName(Pen()->Color()) + " " + Rect(PenPos().X, PenPos().Y, x, y));
    SetPenPos({x, y});
}

void TRecordingCanvas::Polyline(std::span<const vcl::TPoint> points) {
    std::string call = "polyline " + ColorName(Pen()->Color());
    for (auto p : points)
        call += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    calls.push_back(call);
}

void TRecordingCanvas::FillRect(const vcl::TRect& r) {
    calls.push_back("fill " + ColorName(Brush()->Color()) + " " + Rect(r.Left, r.Top, r.Right, r.Bottom));
}

// Takes the brush colour and not the pen's, as the Windows call of this name does.
void TRecordingCanvas::FrameRect(const vcl::TRect& r) {
    calls.push_back("frame " + ColorName(Brush()->Color()) + " " + Rect(r.Left, r.Top, r.Right, r.Bottom));
}

void TRecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
    calls.push_back("rectangle " + ColorName(Pen()->Color()) + "/" + ColorName(Brush()->Color()) + " " +
                    Rect(left, top, right, bottom));
}

// Colours and corner sizes stay out of the entry, so calls that differ only in these record alike.
void TRecordingCanvas::RoundRect(int left, int top, int right, int bottom, int, int) {
    calls.push_back("roundrect " + Rect(left, top, right, bottom));
}

void TRecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
    calls.push_back("ellipse " + ColorName(Pen()->Color()) + "/" + ColorName(Brush()->Color()) + " " +
                    Rect(left, top, right, bottom));
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text) {
    calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
}

// The clipping rectangle is dropped, which makes the entry the same as TextOut's.
void TRecordingCanvas::TextRect(const vcl::TRect&, int x, int y, const std::string& text) {
    TextOut(x, y, text);
}

void TRecordingCanvas::Draw(int x, int y, const win::IconImage& image) {
    // Records the area covered: a 16 by 16 image at 2,3 gives "draw 2,3,18,19".
    calls.push_back("draw " + Rect(x, y, x + image.width, y + image.height));
}

} // namespace vcltest

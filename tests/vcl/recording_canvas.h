// A canvas that writes down what is drawn on it, one line per call, with colours by name.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/canvas.h"

namespace vcltest {

class TRecordingCanvas : public vcl::TCanvas {
public:
    // In the order of the calls. No method here clears it, so a test that is interested in one
    // step has to do so itself.
    std::vector<std::string> calls;

    void LineTo(int x, int y) override;
    void Polyline(std::span<const vcl::TPoint> points) override;
    void FillRect(const vcl::TRect& rect) override;
    void FrameRect(const vcl::TRect& rect) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const vcl::TRect& rect, int x, int y, const std::string& text) override;
    // Fixed measures, whatever the font, keep layouts that depend on them the same on every
    // machine: "Level" is 5 * 6 = 30 wide. Bytes are counted, not characters.
    int TextWidth(const std::string& text) override { return 6 * int(text.size()); }
    int TextHeight(const std::string&) override { return 13; }
    void Draw(int x, int y, const win::IconImage& image) override;

private:
    static std::string ColorName(vcl::TColor color);
    // Joins the four numbers with commas and no blanks, in the order of the parameters.
    static std::string Rect(int left, int top, int right, int bottom);
};

} // namespace vcltest

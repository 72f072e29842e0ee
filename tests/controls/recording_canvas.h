// A canvas that records what a control paints: filled rectangles with their brush colour, lines with
// their pen colour, rectangles with both.
#pragma once

#include <vector>

#include "platform/vcl/canvas.h"

namespace controlstest {

// FrameRect, RoundRect, Ellipse, TextOut, TextRect and Draw do nothing, so a test can't tell from
// the record whether a control called them.
class TRecordingCanvas : public vcl::TCanvas {
public:
    // The colour is stored at the moment of the call, so a later change of brush does not alter
    // what was recorded.
    struct Fill {
        vcl::TRect rect;
        vcl::TColor color;
    };
    struct Line {
        std::vector<vcl::TPoint> points;
        vcl::TColor color;
    };
    struct Box {
        vcl::TRect rect;
        vcl::TColor brush;
        vcl::TColor pen;
    };

    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<Box> boxes;

    // Makes an entry of two points and then moves the pen, so a run of calls gives one entry per
    // segment. Polyline gives a single entry however many points it has.
    void LineTo(int x, int y) override {
        lines.push_back({{PenPos(), {x, y}}, Pen()->Color()});
        SetPenPos({x, y});
    }
    void Polyline(std::span<const vcl::TPoint> points) override {
        lines.push_back({{points.begin(), points.end()}, Pen()->Color()});
    }
    void FillRect(const vcl::TRect& rect) override { fills.push_back({rect, Brush()->Color()}); }
    void FrameRect(const vcl::TRect&) override {}
    void Rectangle(int left, int top, int right, int bottom) override {
        boxes.push_back({{left, top, right, bottom}, Brush()->Color(), Pen()->Color()});
    }
    void RoundRect(int, int, int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    void TextRect(const vcl::TRect&, int, int, const std::string&) override {}
    // Fixed metrics, whatever the font: "abc" is 18 pixels wide.
    int TextWidth(const std::string& text) override { return int(text.size()) * 6; }
    int TextHeight(const std::string&) override { return 13; }
    void Draw(int, int, const win::IconImage&) override {}
};

} // namespace controlstest

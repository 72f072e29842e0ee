/*
 * Lays out and paints a caption. Lines breaks the text into rows, and both AdjustBounds and Paint
 * take their rows from it, so the measured size and the drawn text break at the same places.
 * Setters that can change the breaks or the size call AdjustBounds, those that only change the
 * look just call Invalidate. While the component is being read AdjustBounds does nothing, and
 * Loaded does the sizing once at the end.
 */
#include "platform/vcl/label.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/text_metrics.h"
#include "platform/vcl/win_control.h"

namespace vcl {

VCL_PUBLISH(TLabel) {
    p.Property("Align", &TLabel::Align, &TLabel::SetAlign);
    p.Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment);
    p.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize);
    p.Property("Caption", &TLabel::Caption, &TLabel::SetCaption);
    p.Property("Color", &TLabel::Color, &TLabel::SetColor);
    p.Property("Enabled", &TLabel::Enabled, &TLabel::SetEnabled);
    p.Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    p.Property("Font", &TLabel::Font, &TLabel::SetFont);
    p.Property("ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor);
    p.Property("ParentFont", &TLabel::ParentFont, &TLabel::SetParentFont);
    p.Property("ParentShowHint", &TLabel::ParentShowHint, &TLabel::SetParentShowHint);
    p.Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar);
    p.Property("ShowHint", &TLabel::ShowHint, &TLabel::SetShowHint);
    p.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent);
    p.Property("Visible", &TLabel::Visible, &TLabel::SetVisible);
    p.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
    p.Property("OnClick", &TLabel::OnClick, &TLabel::SetOnClick);
    p.Property("OnDblClick", &TLabel::OnDblClick, &TLabel::SetOnDblClick);
    p.Property("OnMouseDown", &TLabel::OnMouseDown, &TLabel::SetOnMouseDown);
    p.Property("OnMouseMove", &TLabel::OnMouseMove, &TLabel::SetOnMouseMove);
    p.Property("OnMouseUp", &TLabel::OnMouseUp, &TLabel::SetOnMouseUp);
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Invalidate();
    }
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize != autoSize_) {
        autoSize_ = autoSize;
        AdjustBounds();
    }
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent != transparent_) {
        transparent_ = transparent;
        Invalidate();
    }
}

// Needs both calls: the rows can change while the bounds stay the same, for instance with AutoSize
// off, so the repaint cannot be left to the resize.
void TLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap != wordWrap_) {
        wordWrap_ = wordWrap;
        AdjustBounds();
        Invalidate();
    }
}

void TLabel::SetShowAccelChar(bool show) {
    if (show != showAccelChar_) {
        showAccelChar_ = show;
        AdjustBounds();
        Invalidate();
    }
}

// The pointer is not owned. FreeNotification asks the control to report its end to Notification,
// which then clears the pointer. An earlier control may still report later, but it no longer
// equals focusControl_ and is ignored. Null simply removes the link.
void TLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    if (control)
        control->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_)
        focusControl_ = nullptr;
}

// Yields at least one row: an empty caption gives one empty row, and "one\n" gives "one" and an
// empty row. Wrapping depends on the current Width, so the result can change after a resize.
std::vector<std::string> TLabel::Lines() const {
    std::string text = showAccelChar_ ? DisplayText(Caption()) : Caption();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Explicit line breaks first, then words that do not fit the width when wrapping.
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The search is for '\n' alone, so a "\r\n" break leaves a '\r' at the end that would
        // otherwise be measured and drawn.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        if (!wordWrap_) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t pos = 0;
            // The bound is inclusive so that an empty paragraph, or one ending in a blank, still
            // gets its last, empty word handled before the loop ends.
            while (pos <= paragraph.size()) {
                std::size_t blank = paragraph.find(' ', pos);
                std::string word =
                    paragraph.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                // Fills rows greedily: if five characters fit, "aa bb cc" becomes "aa bb" and
                // "cc". A word wider than the label gets a row of its own and is not split,
                // because the width test is skipped while the row is empty.
                if (!line.empty() && MeasureText(*Font(), candidate).X > Width()) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (blank == std::string::npos)
                    break;
                pos = blank + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// Takes the widest row as the width and the sum of the row heights as the height. During reading
// the other properties may not be set yet, so the work is left to Loaded.
void TLabel::AdjustBounds() {
    if (!autoSize_ || ComponentState().Contains(csReading))
        return;
    int width = 0, height = 0;
    for (const auto& line : Lines()) {
        TPoint extent = MeasureText(*Font(), line);
        width = std::max(width, extent.X);
        height += extent.Y;
    }
    // Wrapping was computed against the present width; taking on the narrower measured width would
    // shrink the label step by step with later calls.
    if (wordWrap_)
        width = Width();
    // Keeps the right edge in place for right-justified text: Left 100 and Width 65 with 40 wide
    // text gives 125, so the edge stays at 165. Other alignments keep the left edge.
    int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::Paint(TCanvas& canvas) {
    TRect rect = ClientRect();
    if (!transparent_) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(rect);
    }
    // From here on the brush is clear, so text drawn over the background, and the second copy of
    // disabled text over the first, does not fill its cell.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->Assign(Font());
    int y = 0;
    for (const auto& line : Lines()) {
        int width = canvas.TextWidth(line);
        // With rect.Right 100 and a 60 wide row, x is 0, 40 or 20 for left, right and centred.
        // Text wider than the label gets a negative x in the last two cases.
        int x = alignment_ == taLeftJustify    ? 0
                : alignment_ == taRightJustify ? rect.Right - width
                                               : (rect.Right - width) / 2;
        if (!Enabled()) {
            // Disabled text is embossed: a light copy below right, the shadow on top.
            canvas.Font()->SetColor(clBtnHighlight);
            canvas.TextRect(rect, x + 1, y + 1, line);
            canvas.Font()->SetColor(clBtnShadow);
        }
        canvas.TextRect(rect, x, y, line);
        y += canvas.TextHeight(line);
    }
}

} // namespace vcl

// The controls that the system draws (push buttons, check boxes, radio buttons, edits, combo boxes,
// track bars, progress bars, page controls, scroll boxes, plain windowed controls), one function per
// class. Controls that paint themselves (panels, labels, speed buttons, bevels, shapes ...) draw
// through the canvas instead. The painter's origin is the control's top-left corner, clipped to it.
#pragma once

#include <vector>

#include "platform/desktop/paint/painter.h"
#include "platform/vcl/control.h"

namespace desktop {

using ControlPainter = void (*)(Painter& p, vcl::TControl& control);

struct ControlPainterEntry {
    const vcl::TClassInfo& (*classInfo)();
    ControlPainter paint;
};

// The painter of the control's class or its nearest ancestor that has one; null when none has.
ControlPainter SystemPainterFor(const vcl::TControl& control);

// The painters by group, each in its own file.
std::vector<ControlPainterEntry> ButtonPainters(); // push buttons, check boxes, radio buttons
std::vector<ControlPainterEntry> BarPainters();    // track bars, progress bars, scroll boxes
std::vector<ControlPainterEntry> BoxPainters(); // edits, combo boxes, page controls, plain windowed controls

// A combo box's dropped-down list, in the painter's coordinates at rect.
void PaintDropDownList(Painter& p, vcl::TControl& comboBox, const Rect& rect);

} // namespace desktop

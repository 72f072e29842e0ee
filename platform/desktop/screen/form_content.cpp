#include "platform/desktop/screen/form_content.h"

#include "platform/desktop/paint/cairo_canvas.h"
#include "platform/desktop/paint/system_controls.h"
#include "platform/desktop/paint/text.h"
#include "platform/desktop/screen/control_describers.h"
#include "platform/desktop/screen/screen.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/custom_form.h"
#include "platform/vcl/observers.h"
#include "platform/vcl/placement.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/text_metrics.h"

namespace desktop {

namespace {

Rect ScreenRectOf(const vcl::TControl& c) {
    return RectOf(c.ScreenBounds());
}

// The client area of a container that shows within `visible`, in the painter's coordinates; *client
// is where that area starts on the screen.
Rect ChildClip(const vcl::TWinControl& container, Point origin, const Rect& visible, Point* client) {
    vcl::TPoint clientOrigin = container.ClientOrigin();
    *client = Point{clientOrigin.X, clientOrigin.Y};
    vcl::TRect area = container.ClientRect();
    return visible.Intersect(Rect{client->x - origin.x, client->y - origin.y, area.Width(), area.Height()});
}

void PaintChildren(const vcl::TWinControl& container, Painter& p, Point origin, const Rect& visible,
                   const Rect& dirty);

// Whether a child shows in `wanted`, an area in its container's client coordinates.
bool Reaches(const vcl::TChildPlace& place, const Rect& wanted) {
    return place.visible && RectOf(place.bounds).Intersects(wanted);
}

// r: the control's bounds in the painter's coordinates; visible: the part of them its parents show.
void PaintControl(vcl::TControl& control, Painter& p, Point origin, const Rect& r, const Rect& visible,
                  const Rect& dirty) {
    {
        PainterScope scope(p);
        p.Clip(visible);
        p.Translate(r.x, r.y);
        if (control.PaintsItself()) {
            CairoCanvas canvas(p);
            control.Paint(canvas);
        } else if (ControlPainter paint = SystemPainterFor(control)) {
            paint(p, control);
        }
    }
    if (vcl::TWinControl* container = control.AsWinControl())
        PaintChildren(*container, p, origin, visible, dirty);
}

// visible: the part of the container's bounds its parents show, in the painter's coordinates.
void PaintChildren(const vcl::TWinControl& container, Painter& p, Point origin, const Rect& visible,
                   const Rect& dirty) {
    Point client;
    Rect clip = ChildClip(container, origin, visible, &client);
    // What must be painted, in the children's coordinates: a bar graph has dozens of LEDs and a
    // repaint reaches a few, so most children are passed over with one test.
    const Rect wanted = clip.Intersect(dirty).Offset(origin.x - client.x, origin.y - client.y);
    if (wanted.empty())
        return;
    const std::vector<vcl::TChildPlace>* places = &container.ChildPlaces();
    std::uint64_t placed = vcl::PlacementGeneration();
    for (size_t i = 0; i < places->size(); ++i) {
        if (!Reaches((*places)[i], wanted))
            continue;
        Rect r = RectOf((*places)[i].bounds).Offset(client.x - origin.x, client.y - origin.y);
        PaintControl(*container.Controls(int(i)), p, origin, r, r.Intersect(clip), dirty);
        // Painting a child may move another: the places are read again then.
        if (vcl::PlacementGeneration() != placed) {
            places = &container.ChildPlaces();
            placed = vcl::PlacementGeneration();
        }
    }
}

// Where painting `dirty` can start: the deepest opaque container that covers all of it with nothing
// in front of it there, since nothing painted before it would show. An LED that changes repaints its
// column, not every panel under it.
struct PaintStart {
    vcl::TControl* control = nullptr;
    Rect bounds;  // in the painter's coordinates
    Rect visible; // the part of them that its parents show
};

PaintStart DeepestCover(vcl::TWinControl& form, Point origin, const Rect& client, const Rect& dirty) {
    PaintStart start;
    vcl::TWinControl* container = &form;
    Point parentClient = origin;
    Rect clip = client;
    // A container without opaque children (a bar graph and its LEDs) is as deep as the start goes.
    while (container->AnyOpaqueChild()) {
        const std::vector<vcl::TChildPlace>& places = container->ChildPlaces();
        // The dirty area as it shows, in the children's coordinates: a form has dozens of children.
        const Rect wanted =
            clip.Intersect(dirty).Offset(origin.x - parentClient.x, origin.y - parentClient.y);
        int front = int(places.size()) - 1; // the frontmost child that reaches the dirty area
        while (front >= 0 && !Reaches(places[size_t(front)], wanted))
            --front;
        if (front < 0 || !places[size_t(front)].opaque)
            return start;
        Rect r =
            RectOf(places[size_t(front)].bounds).Offset(parentClient.x - origin.x, parentClient.y - origin.y);
        Rect visible = r.Intersect(clip);
        if (!visible.Contains(dirty))
            return start;
        vcl::TWinControl* opaque = container->Controls(front)->AsWinControl();
        if (!opaque)
            return start;
        start = PaintStart{opaque, r, visible};
        clip = ChildClip(*opaque, origin, visible, &parentClient);
        container = opaque;
    }
    return start;
}

vcl::TControl* FindControl(vcl::TWinControl& parent, std::string_view name) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        vcl::TControl* child = parent.Controls(i);
        if (child->Name() == name)
            return child;
        if (vcl::TWinControl* container = child->AsWinControl())
            if (vcl::TControl* found = FindControl(*container, name))
                return found;
    }
    return nullptr;
}

// Shows on the screen: visible, on parents that show.
bool Shows(const vcl::TControl& control) {
    return control.Showing();
}

} // namespace

void PaintForm(vcl::TCustomForm& form, Painter& p, const Rect& dirty) {
    vcl::TPoint origin = form.ClientOrigin();
    Point o{origin.X, origin.Y};
    Rect client{0, 0, form.ClientWidth(), form.ClientHeight()};
    if (PaintStart start = DeepestCover(form, o, client, dirty); start.control) {
        PaintControl(*start.control, p, o, start.bounds, start.visible, dirty);
    } else {
        p.Fill(client.Intersect(dirty), ResolveColor(form.Color()));
        PaintChildren(form, p, o, client, dirty);
    }
    vcl::TWinControl* dropped = form.DropDownControl();
    if (auto* combo = dynamic_cast<vcl::TComboBox*>(dropped); combo && combo->DroppedDown())
        PaintDropDownList(p, *combo, RectOf(combo->DropDownRect()).Offset(-o.x, -o.y));
}

FormContent::FormContent(bool followChanges) {
    if (followChanges)
        vcl::SetInvalidationObserver([](const vcl::TControl& control, const vcl::TRect& screenRect) {
            Screen* screen = Screen::Current();
            vcl::TCustomForm* form = control.ParentForm();
            if (screen && form && form->HandleAllocated())
                screen->InvalidateWindowArea(form->Handle(), RectOf(screenRect));
            else if (screen)
                screen->Invalidate(RectOf(screenRect));
        });
    vcl::SetFormObserver([](vcl::TCustomForm& form, vcl::TFormEvent) {
        if (Screen* screen = Screen::Current())
            screen->Invalidate(RectOf(form.ScreenBounds()));
    });
    vcl::SetTextMeasurer([](const vcl::TFont& font, std::string_view text) {
        Typeface face = TypefaceOf(font);
        return vcl::TPoint{desktop::TextWidth(face, text), LineHeight(face)};
    });
}

FormContent::~FormContent() {
    vcl::SetInvalidationObserver({});
    vcl::SetFormObserver({});
    vcl::SetTextMeasurer({});
}

void FormContent::Paint(win::HWND hwnd, Painter& p, const Rect& client, const Rect& dirty) {
    if (vcl::TCustomForm* form = vcl::Screen->FindForm(hwnd))
        PaintForm(*form, p, dirty);
    else
        WindowContent::Paint(hwnd, p, client, dirty);
}

std::string FormContent::Name(win::HWND hwnd) {
    vcl::TCustomForm* form = vcl::Screen->FindForm(hwnd);
    return form ? form->Name() : std::string();
}

bool FormContent::Modal(win::HWND hwnd) {
    vcl::TCustomForm* form = vcl::Screen->FindForm(hwnd);
    return form && form->Modal();
}

nlohmann::json FormContent::Controls(win::HWND hwnd) {
    nlohmann::json list = nlohmann::json::array();
    if (vcl::TCustomForm* form = vcl::Screen->FindForm(hwnd))
        for (int i = 0; i < form->ControlCount(); ++i)
            list.push_back(DescribeControl(*form->Controls(i)));
    return list;
}

std::optional<Rect> FormContent::ControlRect(win::HWND hwnd, std::string_view name) {
    vcl::TCustomForm* form = vcl::Screen->FindForm(hwnd);
    vcl::TControl* control = form ? FindControl(*form, name) : nullptr;
    if (!control || !Shows(*control))
        return std::nullopt;
    return ScreenRectOf(*control);
}

std::unique_ptr<WindowContent> MakeWindowContent(bool followChanges) {
    return std::make_unique<FormContent>(followChanges);
}

} // namespace desktop

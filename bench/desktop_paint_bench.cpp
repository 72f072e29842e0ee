// Painting: a whole form of 100 controls, and the repaint of one LED-sized rectangle through the
// compositor (what a level meter costs per changed LED; goal: no heap allocation).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/desktop/screen/compositor.h"
#include "platform/desktop/screen/form_content.h"
#include "platform/vcl/application.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/shape.h"
#include "platform/vcl/track_bar.h"

namespace {

// 100 controls in ten strips: a panel holding a label, a check box, a track bar, and six LEDs.
struct HundredControls {
    // Must stay declared before the form, whose initializer takes its address. As the form's owner
    // it also frees the form, so there is no destructor here.
    vcl::TApplication application;
    vcl::TForm* form = new vcl::TForm(&application);
    // Overwritten for each LED added, so it ends up pointing at the topmost LED of the last strip.
    vcl::TShape* led = nullptr;

    HundredControls() {
        form->SetBounds(10, 10, 780, 400);
        // Each strip adds one panel, three controls and six LEDs, which makes 100 over ten strips.
        // Panels are 74 wide at a step of 76, and the last ends at 758, inside the form's 780.
        for (int strip = 0; strip < 10; ++strip) {
            auto* panel = Add<vcl::TPanel>(form, strip * 76, 0, 74, 360);
            panel->SetBevelInner(vcl::bvLowered);
            Add<vcl::TLabel>(panel, 4, 4, 60, 14)->SetCaption("Karte #" + std::to_string(strip + 1));
            Add<vcl::TCheckBox>(panel, 4, 22, 66, 17)->SetCaption(" &Link");
            Add<vcl::TTrackBar>(panel, 4, 44, 66, 30);
            for (int i = 0; i < 6; ++i) {
                // LEDs stack upwards from 300 to 275. They are 6 high at a step of 5, so
                // neighbours share one row of pixels.
                led = Add<vcl::TShape>(panel, 20, 300 - i * 5, 16, 6);
                led->Brush()->SetColor(i < 3 ? vcl::clLime : vcl::clGray);
            }
        }
        form->Show();
    }

    template <class T> T* Add(vcl::TWinControl* parent, int x, int y, int w, int h) {
        auto* control = new T(form);
        control->SetParent(parent);
        control->SetBounds(x, y, w, h);
        return control;
    }
};

// Paints straight into an image surface without the compositor. The dirty rectangle is the whole
// surface, larger than the form, so each iteration asks for a full repaint.
void BM_PaintFormOf100Controls(benchmark::State& state) {
    HundredControls f;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surface);
    desktop::Painter painter(cr);
    desktop::Rect all{0, 0, 800, 600};
    for (auto _ : state)
        desktop::PaintForm(*f.form, painter, all);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_PaintFormOf100Controls)->Unit(benchmark::kMicrosecond);

void BM_RepaintOneLed(benchmark::State& state) {
    HundredControls f;
    desktop::Compositor compositor(800, 600);
    // The painter passes on only the dirty rectangle, which keeps a repaint down to the LED. It
    // captures the controls by reference, so they are declared before the compositor and outlive
    // it.
    compositor.SetClientPainter([&](win::HWND, desktop::Painter& p, const desktop::Rect&,
                                    const desktop::Rect& dirty) { desktop::PaintForm(*f.form, p, dirty); });
    // Gets the initial composition out of the way, so that the next one has just the LED's
    // rectangle to handle.
    compositor.Compose();
    vcl::TRect led = f.led->ScreenBounds();
    desktop::Rect rect{led.Left, led.Top, led.Width(), led.Height()};
    compositor.Invalidate(rect);
    compositor.Compose(); // the lists of rectangles make their room
    // Read after the warm-up, so that one-time growth does not count against the loop.
    long start = zorvbench::Allocations();
    for (auto _ : state) {
        // Without a new invalidation in each iteration, Compose would have nothing left to repaint
        // and the loop would time an empty pass.
        compositor.Invalidate(rect);
        benchmark::DoNotOptimize(compositor.Compose());
    }
    state.counters["allocations_per_repaint"] =
        double(zorvbench::Allocations() - start) / double(state.iterations());
}
BENCHMARK(BM_RepaintOneLed)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Finds the drawing function for a control by looking up its class, then each ancestor, in a map
 * built on the first call and kept afterwards.
 */
#include "platform/desktop/paint/system_controls.h"

#include <map>

namespace desktop {

ControlPainter SystemPainterFor(const vcl::TControl& control) {
    static const auto byClass = [] {
        std::map<const vcl::TClassInfo*, ControlPainter> map;
        // Classes are matched by the address of their class info; one listed twice keeps its last
        // painter.
        for (auto group : {ButtonPainters, BarPainters, BoxPainters})
            for (const auto& entry : group())
                map[&entry.classInfo()] = entry.paint;
        return map;
    }();
    for (const vcl::TClassInfo* info = &control.ClassInfo(); info; info = info->Parent()) {
        auto it = byClass.find(info);
        if (it != byClass.end())
            return it->second;
    }
    return nullptr;
}

} // namespace desktop

// The control classes that cloning knows, in the order they are tested: a row catches its
// descendants too, so the first row a control belongs to decides its clone's class and what is
// copied. Event handlers are copied after the state they react to, so copying fires none.
#pragma once

#include "platform/vcl/control.h"

namespace formutil {

struct TCloneRow {
    bool (*matches)(const vcl::TControl& control);
    // A new control of the row's clone class, owned by owner, without parent, with the row's
    // properties and events copied from source in the row's order.
    vcl::TControl* (*clone)(const vcl::TControl& source, vcl::TComponent* owner);
    // Panels and group boxes: their children are cloned into the clone.
    bool container;
};

// The first row that control belongs to, or null.
const TCloneRow* FindCloneRow(const vcl::TControl& control);

} // namespace formutil

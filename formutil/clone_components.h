// Cloning a container's controls into another container, shifted by an offset: how the mixer
// windows grow one designed channel strip into one strip per card.
//
//   // in the window, for card c, with the strip panel as source and target:
//   pnStrip->SetWidth(pnStrip->Width() + kStripStep);
//   CloneComponents(pnStrip, pnStrip, c * kStripStep, 0, TClonedEvent(this, &TfrmAnalogInp::StripCloned));
//
//   void TfrmAnalogInp::StripCloned(vcl::TControl*& clone) {
//       if (vcl::Is<vcl::TBevel>(clone)) { delete clone; clone = nullptr; } // dropped
//       ...                                                                 // rename, renumber, retag
//   }
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

namespace formutil {

// Sees each clone, by reference, after its properties and place are set and before it is placed; it
// may change it, or free it and set the reference to null, which drops it.
using TClonedEvent = vcl::Event<vcl::TControl*&>;

// Clones every named direct child of source (windowed; EInvalidCast otherwise) into target, Left +
// deltaX and Top + deltaY, owned by source's form; the children of a cloned panel or group box go
// into its clone at their own places. The clones are unnamed and are inserted into target only after
// all of source's children were cloned, so source = target clones the design once. A child of a
// class the clone table does not know raises EComponentError naming it; the clones made so far then
// stay with the form, unplaced. Pending messages are processed between children.
void CloneComponents(vcl::TControl* source, vcl::TControl* target, int deltaX, int deltaY,
                     const TClonedEvent& onCloned = {});

} // namespace formutil

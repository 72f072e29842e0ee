// What the screen learns from the library: areas that need painting again and the life of forms.
// Both are called on the GUI thread, synchronously, as the change happens.
#pragma once

#include <functional>

#include "platform/vcl/control_types.h"

namespace vcl {

class TControl;
class TCustomForm;

// A control changed how it looks; screenRect is the area it covers (covered), in screen coordinates.
using TInvalidationObserver = std::function<void(const TControl& control, const TRect& screenRect)>;
void SetInvalidationObserver(TInvalidationObserver observer);
// Whether anyone listens: a control need not work out where it lies on the screen otherwise.
bool InvalidationObserved();
void NotifyInvalidated(const TControl& control, const TRect& screenRect);

enum class TFormEvent { Created, Shown, Hidden, Destroyed };
// Created when the form's window is made (for a form with a description: once it has been read,
// before OnCreate); Destroyed while the form is still whole, before anything of it is freed.
using TFormObserver = std::function<void(TCustomForm& form, TFormEvent event)>;
void SetFormObserver(TFormObserver observer);
void NotifyForm(TCustomForm& form, TFormEvent event);

} // namespace vcl

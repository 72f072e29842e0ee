/*
 * Keeps one observer of each kind for the whole program. Setting another replaces the first, and
 * setting an empty function switches the notifications off; a notification without an observer
 * does nothing.
 */
#include "platform/vcl/observers.h"

namespace vcl {

namespace {

TInvalidationObserver invalidationObserver;
TFormObserver formObserver;

} // namespace

void SetInvalidationObserver(TInvalidationObserver observer) {
    invalidationObserver = std::move(observer);
}

bool InvalidationObserved() {
    return bool(invalidationObserver);
}

void NotifyInvalidated(const TControl& control, const TRect& screenRect) {
    if (invalidationObserver)
        invalidationObserver(control, screenRect);
}

void SetFormObserver(TFormObserver observer) {
    formObserver = std::move(observer);
}

void NotifyForm(TCustomForm& form, TFormEvent event) {
    if (formObserver)
        formObserver(form, event);
}

} // namespace vcl

// The window class and window procedure of forms: the class is named like the form's class, and the
// procedure hands each message to the form (message handlers first, then the form's own handling).
// An exception that escapes a handler goes to the application's default handling.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace vcl {

class TCustomForm;

class TFormWindow {
public:
    // Registers the window class of the form's class (once) and returns its name.
    static std::string RegisterClassFor(const TCustomForm& form);

private:
    static win::LRESULT Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
};

} // namespace vcl

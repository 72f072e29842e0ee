// Window messages as the library hands them to message handlers, and the handlers a control or form
// registers by message number. A handler may pass the message on with Inherited: to the handler
// registered before it for the same number, and after the first to the default handling.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/win/types.h"

namespace vcl {

struct TMessage {
    win::UINT Msg = 0;
    win::WPARAM WParam = 0;
    win::LPARAM LParam = 0;
    win::LRESULT Result = 0;

private:
    friend class TMessageHandlers;
    int level_ = -1;
};

class TMessageHandlers {
public:
    using Handler = std::function<void(TMessage&)>;
    using Fallback = std::function<void(TMessage&)>;

    void Register(win::UINT message, Handler handler);
    // Runs the last handler registered for the message, or the fallback when there is none.
    void Dispatch(TMessage& message, const Fallback& fallback) const;
    // From inside a handler: the handler registered before it, or the fallback.
    void Inherited(TMessage& message, const Fallback& fallback) const;

private:
    void Run(TMessage& message, const Fallback& fallback) const;

    std::map<win::UINT, std::vector<Handler>> handlers_;
};

} // namespace vcl

// Window messages as the library hands them to message handlers, and the handlers a control or form
// registers by message number. A handler may pass the message on with Inherited: to the handler
// registered before it for the same number, and after the first to the default handling.
#pragma once

#include <functional>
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
    // The last handler of the message registered before index `before`, or -1.
    int Previous(win::UINT message, int before) const;

    // In the order of registration. A dispatch looks at every control's messages, so the numbers are
    // kept apart from the handlers: a few cache lines to search, where a tree costs a miss per node.
    std::vector<win::UINT> messages_;
    std::vector<Handler> handlers_;
};

} // namespace vcl

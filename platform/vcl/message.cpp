/*
 * Finds handlers by searching backwards through the registered numbers, with the index of the
 * running handler kept in the message itself. After registering 5, 7, 5, a dispatch of 5 runs
 * index 2, Inherited from there runs index 0, and Inherited from that one reaches the fallback.
 */
#include "platform/vcl/message.h"

namespace vcl {

// Both vectors must grow together, since an index found in one is used in the other.
void TMessageHandlers::Register(win::UINT message, Handler handler) {
    messages_.push_back(message);
    handlers_.push_back(std::move(handler));
}

int TMessageHandlers::Previous(win::UINT message, int before) const {
    for (int i = before - 1; i >= 0; --i)
        if (messages_[size_t(i)] == message)
            return i;
    return -1;
}

void TMessageHandlers::Dispatch(TMessage& message, const Fallback& fallback) const {
    message.level_ = Previous(message.Msg, int(messages_.size()));
    Run(message, fallback);
}

void TMessageHandlers::Inherited(TMessage& message, const Fallback& fallback) const {
    message.level_ = Previous(message.Msg, message.level_);
    Run(message, fallback);
}

void TMessageHandlers::Run(TMessage& message, const Fallback& fallback) const {
    if (message.level_ < 0) {
        fallback(message);
        return;
    }
    handlers_[size_t(message.level_)](message);
}

} // namespace vcl

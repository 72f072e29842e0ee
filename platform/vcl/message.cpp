#include "platform/vcl/message.h"

namespace vcl {

void TMessageHandlers::Register(win::UINT message, Handler handler) {
    handlers_[message].push_back(std::move(handler));
}

void TMessageHandlers::Dispatch(TMessage& message, const Fallback& fallback) const {
    auto it = handlers_.find(message.Msg);
    message.level_ = it == handlers_.end() ? -1 : int(it->second.size()) - 1;
    Run(message, fallback);
}

void TMessageHandlers::Inherited(TMessage& message, const Fallback& fallback) const {
    --message.level_;
    Run(message, fallback);
}

void TMessageHandlers::Run(TMessage& message, const Fallback& fallback) const {
    if (message.level_ < 0) {
        fallback(message);
        return;
    }
    handlers_.at(message.Msg)[size_t(message.level_)](message);
}

} // namespace vcl

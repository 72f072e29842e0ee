// The event handlers a form publishes by name, so that its form description can bind them:
// `OnChange = SliderChange` binds the form's handler "SliderChange" to the control's OnChange.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/vcl/event.h"

namespace vcl {

class TPublishedHandlers {
public:
    struct Entry {
        std::string name;
        std::type_index eventType;         // the Event<...> type the handler fits
        std::shared_ptr<const void> event; // an Event of that type, bound to the handler
    };

    template <class C, class... Args> void Publish(std::string name, C* object, void (C::*method)(Args...)) {
        auto event = std::make_shared<const Event<Args...>>(object, method, name);
        entries_.push_back(Entry{std::move(name), typeid(Event<Args...>), std::move(event)});
    }

    // The handler of that name (compared without regard to case), or null.
    const Entry* Find(std::string_view name) const;

private:
    std::vector<Entry> entries_;
};

} // namespace vcl

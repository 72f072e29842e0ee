/*
 * Finds a handler by linear search, the first published winning; the pointer may dangle after
 * another Publish.
 */
#include "platform/vcl/published_handlers.h"

#include "platform/win/paths.h"

namespace vcl {

const TPublishedHandlers::Entry* TPublishedHandlers::Find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (win::EqualNoCase(entry.name, name))
            return &entry;
    return nullptr;
}

} // namespace vcl

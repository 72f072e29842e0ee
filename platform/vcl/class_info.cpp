/*
 * Describes classes at run time and finds them by name. Each description links to its parent, and
 * the lookups walk that chain from descendant to ancestor. A registry shared by the process,
 * guarded by a mutex, maps names to descriptions.
 */
#include "platform/vcl/class_info.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/standard_classes.h"
#include "platform/win/paths.h"

namespace vcl {

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(factory) {}

// A class counts as inheriting from itself. Descriptions are compared by address, so there must be
// one per class.
bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    for (const TClassInfo* info = this; info; info = info->parent_)
        if (info == &ancestor)
            return true;
    return false;
}

void TClassInfo::AddProperty(TPropertyInfo property) {
    properties_.push_back(std::move(property));
}

// The pointer refers into a class's property vector, so a later AddProperty on that class can
// invalidate it.
const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* info = this; info; info = info->parent_)
        for (const auto& property : info->properties_)
            if (win::EqualNoCase(property.name, name))
                return &property;
    return nullptr;
}

std::vector<const TPropertyInfo*> TClassInfo::Properties() const {
    std::vector<const TPropertyInfo*> list =
        parent_ ? parent_->Properties() : std::vector<const TPropertyInfo*>{};
    for (const auto& property : properties_) {
        auto same = std::find_if(list.begin(), list.end(), [&](const TPropertyInfo* p) {
            return win::EqualNoCase(p->name, property.name);
        });
        // A redeclared property takes its ancestor's place in the list. A parent with A and B and
        // a child with A and C give the child's A, B, then the child's C.
        if (same != list.end())
            *same = &property;
        else
            list.push_back(&property);
    }
    return list;
}

TComponent* TClassInfo::Create(TComponent* owner) const {
    if (!factory_)
        throw EComponentError("Cannot create an instance of " + name_);
    return factory_(owner);
}

namespace {

struct ClassRegistry {
    std::mutex mutex;
    std::map<std::string, const TClassInfo*> classes; // by upper-case name
};

ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}

void EnsureStandardClasses() {
    static std::once_flag once;
    std::call_once(once, RegisterStandardClasses);
}

} // namespace

void RegisterClass(const TClassInfo& info) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // Keeps only the address, so the description must outlive the registry's use of it.
    // Registering a name again replaces the earlier entry.
    registry.classes[win::ToUpperAscii(info.Name())] = &info;
}

const TClassInfo* FindClass(std::string_view name) {
    // Must run before the lock is taken: RegisterClass locks the same mutex, which is not
    // recursive.
    EnsureStandardClasses();
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.classes.find(win::ToUpperAscii(name));
    return it == registry.classes.end() ? nullptr : it->second;
}

} // namespace vcl

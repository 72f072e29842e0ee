// Class information: the name of a class, its parent, its published properties and, for components
// that can be created by name, a factory. Form descriptions create components through the registry of
// classes by name (RegisterClass); the library's own classes are registered from the start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/property_info.h"

namespace vcl {

class TComponent;

class TClassInfo {
public:
    using Factory = TComponent* (*)(TComponent* owner);

    TClassInfo(std::string name, const TClassInfo* parent, Factory factory);

    const std::string& Name() const { return name_; }
    const TClassInfo* Parent() const { return parent_; }
    bool InheritsFrom(const TClassInfo& ancestor) const;

    void AddProperty(TPropertyInfo property);
    // A property of the class or of an ancestor (a redeclaration in a descendant wins); names compare
    // without regard to case.
    const TPropertyInfo* FindProperty(std::string_view name) const;
    // Every published property, ancestors' first, each name once.
    std::vector<const TPropertyInfo*> Properties() const;

    bool CanCreate() const { return factory_ != nullptr; }
    // A new component of this class (EComponentError for a class that cannot be created by name).
    TComponent* Create(TComponent* owner) const;

private:
    std::string name_;
    const TClassInfo* parent_;
    Factory factory_;
    std::vector<TPropertyInfo> properties_;
};

void RegisterClass(const TClassInfo& info);
// The registered class of that name (without regard to case), or null.
const TClassInfo* FindClass(std::string_view name);

template <class... T> void RegisterClasses() {
    (RegisterClass(T::StaticClassInfo()), ...);
}

} // namespace vcl

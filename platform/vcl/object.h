// The root of the class hierarchy.
//
// Every class declares itself with VCL_CLASS(Self, Base) at the top of its body (the macro leaves the
// access at public) and publishes its properties with VCL_PUBLISH in its source file
// (class_publisher.h). Objects are created with new and freed with delete: delete first tells the
// still whole object through BeforeDestruction (a form runs OnDestroy there), then destroys it.
#pragma once

#include <new>
#include <string>

#include "platform/vcl/class_info.h"
#include "platform/vcl/exceptions.h"

#define VCL_CLASS(Self, Base)                                                                                \
public:                                                                                                      \
    using ParentClass = Base;                                                                                \
    static const ::vcl::TClassInfo& StaticClassInfo();                                                       \
    const ::vcl::TClassInfo& ClassInfo() const override {                                                    \
        return Self::StaticClassInfo();                                                                      \
    }

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    const std::string& ClassName() const { return ClassInfo().Name(); }

    // Called by delete while the object is still whole, before any destructor runs.
    virtual void BeforeDestruction() {}

    void operator delete(TObject* object, std::destroying_delete_t);
};

template <class T> bool Is(const TObject* object) {
    return dynamic_cast<const T*>(object) != nullptr;
}

// The checked type cast: null stays null, an object of another class raises EInvalidCast.
template <class T> T* As(TObject* object) {
    if (!object)
        return nullptr;
    auto* result = dynamic_cast<T*>(object);
    if (!result)
        throw EInvalidCast("Invalid class typecast");
    return result;
}

template <class T> const T* As(const TObject* object) {
    return As<T>(const_cast<TObject*>(object));
}

} // namespace vcl

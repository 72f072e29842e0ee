// Publishing a class: its name, parent, factory and property table in a few lines.
//
//   // in the class body
//   class TSlider : public TCustomPanel {
//       VCL_CLASS(TSlider, TCustomPanel)
//       ...
//   };
//   // in its source file
//   VCL_PUBLISH(TSlider) {
//       p.Property("Min", &TSlider::Min, &TSlider::SetMin);
//       p.Property("LinkCheck", &TSlider::LinkCheck, &TSlider::SetLinkCheck);
//       p.Property("OnChange", &TSlider::OnChange, &TSlider::SetOnChange);
//   }
//
// The kind of each property follows from its getter's type (property_traits.h). A component with a
// constructor taking its owner can be created by name once registered (RegisterClasses<TSlider>()).
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/vcl/class_info.h"
#include "platform/vcl/property_traits.h"

namespace vcl {

template <class T> class TClassPublisher {
public:
    explicit TClassPublisher(TClassInfo& info) : info_(info) {}

    template <class Getter, class Setter = std::nullptr_t>
    void Property(std::string name, Getter getter, Setter setter = nullptr) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        using Traits = PropertyTraits<V>;
        TPropertyInfo info;
        info.name = std::move(name);
        Traits::Describe(info);
        info.get = [getter](const TObject& object) {
            return Traits::ToValue(std::invoke(getter, static_cast<const T&>(object)));
        };
        if constexpr (IsEvent<V>::value) {
            info.setEvent = [setter](TObject& object, const void* event) {
                std::invoke(setter, static_cast<T&>(object), *static_cast<const V*>(event));
            };
        } else if constexpr (!std::is_null_pointer_v<Setter>) {
            info.set = [setter](TObject& object, const TValue& value) {
                std::invoke(setter, static_cast<T&>(object), Traits::FromValue(value));
            };
        }
        info_.AddProperty(std::move(info));
    }

private:
    TClassInfo& info_;
};

template <class T> TClassInfo::Factory FactoryFor() {
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                  !std::is_abstract_v<T>)
        return [](TComponent* owner) -> TComponent* { return new T(owner); };
    else
        return nullptr;
}

template <class T> TClassInfo DescribeClass(std::string name, void (*publish)(TClassPublisher<T>&)) {
    TClassInfo info(std::move(name), &T::ParentClass::StaticClassInfo(), FactoryFor<T>());
    TClassPublisher<T> publisher(info);
    publish(publisher);
    return info;
}

} // namespace vcl

#define VCL_PUBLISH(Self)                                                                                    \
    static void VclPublish##Self(::vcl::TClassPublisher<Self>&);                                             \
    const ::vcl::TClassInfo& Self::StaticClassInfo() {                                                       \
        static const ::vcl::TClassInfo info = ::vcl::DescribeClass<Self>(#Self, &VclPublish##Self);          \
        return info;                                                                                         \
    }                                                                                                        \
    static void VclPublish##Self([[maybe_unused]] ::vcl::TClassPublisher<Self>& p)

// Events as method pointers: a handler bound to its object, copyable (a copy calls the same handler of
// the same object) and comparable (same code, same object). A handler published by a form carries its
// name, so a bound event can say which handler it calls.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

namespace vcl {

class TObject;

// A new identity for a handler that is not a method.
inline std::size_t NextHandlerIdentity() {
    static std::atomic<std::size_t> next{1};
    return next++;
}

template <class... Args> class Event {
public:
    Event() = default;

    template <class C>
    Event(C* object, void (C::*method)(Args...), std::string name = {})
        : data_(DataOf(object)), name_(std::move(name)),
          call_([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }) {
        static_assert(sizeof(method) <= sizeof(Code));
        std::memcpy(code_.data(), &method, sizeof(method));
    }

    // A handler that is not a method (wiring inside the library, tests): equal only to its copies.
    template <class F>
    requires std::is_invocable_v<F&, Args...> &&
        (!std::is_same_v<std::decay_t<F>, Event>)explicit Event(F&& handler, std::string name = {})
        : name_(std::move(name)), call_(std::forward<F>(handler)) {
        std::size_t id = NextHandlerIdentity();
        std::memcpy(code_.data(), &id, sizeof(id));
    }

    explicit operator bool() const { return static_cast<bool>(call_); }

    // Calls the handler; an unassigned event does nothing.
    void operator()(Args... args) const {
        if (call_)
            call_(std::forward<Args>(args)...);
    }

    // The object the handler belongs to (null for handlers that are not methods of a TObject).
    TObject* Data() const { return data_; }
    const std::string& Name() const { return name_; }

    friend bool operator==(const Event& a, const Event& b) {
        return a.code_ == b.code_ && a.data_ == b.data_;
    }

private:
    using Code = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class C> static TObject* DataOf(C* object) {
        if constexpr (std::is_base_of_v<TObject, C>)
            return object;
        else
            return nullptr;
    }

    Code code_{};
    TObject* data_ = nullptr;
    std::string name_;
    // Last: what a call reads lies next to whatever follows the event in its owner (a brush's colour,
    // which a switching LED reads too).
    std::function<void(Args...)> call_;
};

using TNotifyEvent = Event<TObject*>;

} // namespace vcl

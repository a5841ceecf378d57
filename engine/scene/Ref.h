#pragma once
// Weak handle to a scene object or component. It reads as null once its target is destroyed
// (at the end of the frame in which Destroy was asked). Keep Refs across frames, never raw
// pointers.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace sf {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const noexcept {
        Object* object = Object::Resolve(handle);
        return object ? static_cast<T*>(object) : nullptr;
    }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const noexcept {
        T* target = Get();
        assert(target && "Ref used after its target was destroyed");
        return target;
    }
    T& operator*() const noexcept { return *operator->(); }

    // Two Refs are equal when they name the same target; a dead Ref equals null.
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

    [[nodiscard]] Handle raw() const noexcept { return handle; }

private:
    Handle handle;
};

} // namespace sf

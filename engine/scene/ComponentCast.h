#pragma once
// dynamic_cast of a component, remembered per most-derived type: scans of a scene ask the same
// few types thousands of times, and each dynamic_cast walks the type's bases and compares names.
// For one most-derived type the way from its Component to a T is always the same offset.

#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace sf {

class Component;

template <typename T> T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
        struct Known {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = kNotA;
        };
        thread_local std::array<Known, 4> known{};
        thread_local std::size_t next = 0;
        const std::type_info* type = &typeid(*component);
        auto* bytes = reinterpret_cast<unsigned char*>(component);
        for (const Known& k : known)
            if (k.type == type) return k.offset == kNotA ? nullptr : reinterpret_cast<T*>(bytes + k.offset);
        T* cast = dynamic_cast<T*>(component);
        known[next] = {type, cast ? reinterpret_cast<unsigned char*>(cast) - bytes : kNotA};
        next = (next + 1) % known.size();
        return cast;
    }
}

} // namespace sf

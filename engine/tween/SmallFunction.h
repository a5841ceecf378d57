#pragma once
// A move-only callable with inline storage: a callable of up to `Capacity` bytes (a lambda that
// captures a few pointers and numbers) lives inside the object, so storing, moving and calling it
// never allocates. A larger callable still works but is kept on the heap, once, at creation.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace sf {

template <typename Signature, std::size_t Capacity = 48> class SmallFunction;

template <typename R, typename... Args, std::size_t Capacity> class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <typename F, typename Stored = std::decay_t<F>>
    requires(!std::is_same_v<Stored, SmallFunction> && std::is_invocable_r_v<R, Stored&, Args...>)
        SmallFunction(F&& callable) { // NOLINT: converts from lambdas on purpose
        if constexpr (kFitsInline<Stored>) {
            ::new (static_cast<void*>(storage)) Stored(std::forward<F>(callable));
            ops = &kInlineOps<Stored>;
        } else {
            ::new (static_cast<void*>(storage)) Stored*(new Stored(std::forward<F>(callable)));
            ops = &kHeapOps<Stored>;
        }
    }

    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    [[nodiscard]] explicit operator bool() const noexcept { return ops != nullptr; }
    R operator()(Args... args) const { return ops->invoke(storage, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (ops) ops->destroy(storage);
        ops = nullptr;
    }

    // True when a callable of type F is stored without a heap allocation.
    template <typename F>
    static constexpr bool
        kFitsInline = sizeof(F) <= Capacity &&
                      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*move)(void* from, void* to) noexcept; // constructs in `to`, destroys `from`
        void (*destroy)(void* storage) noexcept;
    };

    template <typename F>
    static constexpr Ops kInlineOps{
        [](void* s, Args&&... args) -> R { return (*static_cast<F*>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* s) noexcept { static_cast<F*>(s)->~F(); },
    };

    template <typename F>
    static constexpr Ops kHeapOps{
        [](void* s, Args&&... args) -> R { return (**static_cast<F**>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept { ::new (to) F*(*static_cast<F**>(from)); },
        [](void* s) noexcept { delete *static_cast<F**>(s); },
    };

    void MoveFrom(SmallFunction& other) noexcept {
        if (!other.ops) return;
        other.ops->move(other.storage, storage);
        ops = std::exchange(other.ops, nullptr);
    }

    // Mutable: a stored lambda may keep state between calls, as std::function allows.
    alignas(std::max_align_t) mutable unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

} // namespace sf

#pragma once
// Base of everything that lives in a scene (objects and their components). Each one owns a
// handle: an index into one registry plus a generation, so a handle kept past the object's
// destruction is detected rather than followed.

#include <cstdint>

namespace sf {

struct Handle {
    std::uint32_t index = 0;      // 0 is the null handle
    std::uint32_t generation = 0;
    [[nodiscard]] std::uint64_t Packed() const noexcept { return (std::uint64_t{generation} << 32) | index; }
    friend bool operator==(Handle, Handle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] Handle handle() const noexcept { return selfHandle; }
    // The live object behind a handle, or null once it was destroyed.
    [[nodiscard]] static Object* Resolve(Handle handle) noexcept;
    [[nodiscard]] static std::uint32_t liveCount() noexcept;

private:
    Handle selfHandle;
};

} // namespace sf

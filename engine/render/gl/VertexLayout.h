#pragma once
// One vertex format as a table: where each attribute sits in an element of a buffer. A pass
// declares its formats once and the same table enables the attributes and points them into a
// buffer, so no pass writes the calls out by hand. Internal.

#include <GLES3/gl3.h>
#include <cstddef>
#include <span>

namespace sf {

struct VertexAttribute {
    GLuint location;    // as the vertex shader declares it
    GLint components;   // 1 to 4
    GLenum type;        // GL_FLOAT, GL_UNSIGNED_BYTE, ...
    bool normalized;    // integers read as 0..1
    std::size_t offset; // bytes into one element
};

class VertexLayout {
public:
    // `perInstance`: the attributes step once per instance instead of once per vertex.
    constexpr VertexLayout(std::span<const VertexAttribute> attributeTable, std::size_t elementBytes,
                           bool perInstance = false)
        : attributes(attributeTable), stride(elementBytes), divisor(perInstance ? 1u : 0u) {}

    // Turns the attributes on in the bound vertex array.
    void Enable() const;
    // Points the attributes into the buffer bound to GL_ARRAY_BUFFER, whose elements start
    // `firstByte` bytes in.
    void Point(std::size_t firstByte = 0) const;

private:
    std::span<const VertexAttribute> attributes;
    std::size_t stride;
    GLuint divisor;
};

} // namespace sf

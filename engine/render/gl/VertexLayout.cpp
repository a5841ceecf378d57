/*
 * Replays an attribute table as GL calls: enabling and the divisor are state of the bound vertex
 * array, while pointing also records the buffer then bound to GL_ARRAY_BUFFER.
 */
#include "engine/render/gl/VertexLayout.h"

namespace sf {

void VertexLayout::Enable() const {
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribDivisor(a.location, divisor);
    }
}

void VertexLayout::Point(std::size_t firstByte) const {
    for (const VertexAttribute& a : attributes)
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<void*>(firstByte + a.offset));
}

} // namespace sf

#pragma once
// A vertex array and the buffers it owns, freed together when it goes. It is made, used and
// freed with the same GL context current. Internal.

#include "engine/render/gl/VertexLayout.h"

#include <GLES3/gl3.h>
#include <vector>

namespace sf {

class VertexArray {
public:
    VertexArray() = default;
    ~VertexArray();
    VertexArray(VertexArray&& other) noexcept;
    VertexArray& operator=(VertexArray&& other) noexcept;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    // Makes the array, empty, and binds it.
    void Create();
    [[nodiscard]] bool created() const noexcept { return array != 0; }
    void Bind() const;
    static void Unbind();

    // A new buffer of the bound array, left bound to GL_ARRAY_BUFFER, with `layout` enabled and
    // pointed at its start.
    GLuint AddVertexBuffer(const VertexLayout& layout);
    // A new buffer of the bound array, left bound as its index buffer.
    GLuint AddIndexBuffer();

private:
    GLuint AddBuffer();
    void Free() noexcept;

    GLuint array = 0;
    std::vector<GLuint> buffers;
};

} // namespace sf

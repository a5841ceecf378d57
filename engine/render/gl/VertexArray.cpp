/*
 * Owns a vertex array object together with every buffer added to it, and deletes them together.
 * Create has to come first and leaves the array bound, because the Add calls record their state in
 * whichever array is bound.
 */
#include "engine/render/gl/VertexArray.h"

#include <utility>

namespace sf {

VertexArray::~VertexArray() { Free(); }

// The source is left empty, so its destructor cannot delete names that now belong here.
VertexArray::VertexArray(VertexArray&& other) noexcept
    : array(std::exchange(other.array, 0)), buffers(std::move(other.buffers)) {
    other.buffers.clear();
}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
    if (this != &other) {
        Free();
        array = std::exchange(other.array, 0);
        buffers = std::move(other.buffers);
        other.buffers.clear();
    }
    return *this;
}

void VertexArray::Free() noexcept {
    if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    buffers.clear();
    if (array) glDeleteVertexArrays(1, &array);
    array = 0;
}

// Any earlier array and its buffers are deleted first, so names handed out before become invalid.
void VertexArray::Create() {
    Free();
    glGenVertexArrays(1, &array);
    Bind();
}

void VertexArray::Bind() const { glBindVertexArray(array); }

void VertexArray::Unbind() { glBindVertexArray(0); }

GLuint VertexArray::AddBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    buffers.push_back(buffer);
    return buffer;
}

// The buffer stays bound to GL_ARRAY_BUFFER on return, ready for the caller's upload.
GLuint VertexArray::AddVertexBuffer(const VertexLayout& layout) {
    const GLuint buffer = AddBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    layout.Enable();
    layout.Point();
    return buffer;
}

// The index buffer binding is part of the vertex array's state, so binding the array later brings
// it back.
GLuint VertexArray::AddIndexBuffer() {
    const GLuint buffer = AddBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    return buffer;
}

} // namespace sf

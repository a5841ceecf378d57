/*
 * Checks the vertex array wrapper against what GL itself reports. Each test creates an array,
 * which leaves it bound, adds buffers to it, and then queries the binding, the attributes or
 * whether the names still exist. All of this needs the small offscreen context that the suite
 * shares, and the tests are skipped where it cannot be made.
 */
#include "engine/render/gl/VertexArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/render/OffscreenGlContext.h"

namespace sf::test {
namespace {

// Mixes floats with normalised bytes, so type, size and offset differ between attributes and a
// mix-up shows. The offsets are 0, 12 and 16, the stride 20.
struct TestVertex {
    float position[3];
    std::uint8_t color[4];
    float weight;
};

// The locations 0, 2 and 5 leave gaps on purpose: code that used the table index as the location
// would enable 1, which a test below checks.
constexpr VertexAttribute kAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(TestVertex, position)},
    {2, 4, GL_UNSIGNED_BYTE, true, offsetof(TestVertex, color)},
    {5, 1, GL_FLOAT, false, offsetof(TestVertex, weight)},
};
constexpr VertexLayout kLayout(kAttributes, sizeof(TestVertex));
// The same table and stride, with the last argument turning it into per-instance data.
constexpr VertexLayout kInstanceLayout(kAttributes, sizeof(TestVertex), true);

class VertexArrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<OffscreenGlContext>();
        if (!context->Create(4, 4)) context.reset();
    }
    static void TearDownTestSuite() { context.reset(); }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GL ES 3 context on this machine";
    }

    static GLuint BoundArray() {
        GLint bound = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        return static_cast<GLuint>(bound);
    }
    static GLint Attribute(GLuint location, GLenum what) {
        GLint value = 0;
        glGetVertexAttribiv(location, what, &value);
        return value;
    }
    // GL hands the offset back as a pointer, although with a buffer bound it is a byte count from
    // the start of that buffer.
    static std::uintptr_t Offset(GLuint location) {
        void* pointer = nullptr;
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        return reinterpret_cast<std::uintptr_t>(pointer);
    }

    inline static std::unique_ptr<OffscreenGlContext> context;
};

TEST_F(VertexArrayTest, TheArrayAndItsBuffersGoWithIt) {
    GLuint array = 0, vertices = 0, indices = 0;
    {
        VertexArray owner;
        owner.Create();
        // The name is read from the binding, which relies on Create leaving the new array bound.
        array = BoundArray();
        vertices = owner.AddVertexBuffer(kLayout);
        indices = owner.AddIndexBuffer();
        VertexArray::Unbind();
        ASSERT_TRUE(glIsVertexArray(array) && glIsBuffer(vertices) && glIsBuffer(indices));
    }
    EXPECT_FALSE(glIsVertexArray(array));
    EXPECT_FALSE(glIsBuffer(vertices));
    EXPECT_FALSE(glIsBuffer(indices));
}

TEST_F(VertexArrayTest, AMovedArrayIsFreedOnceByItsLastOwner) {
    // Already owns an array, so the move assignment below has something to free.
    VertexArray replaced;
    replaced.Create();
    const GLuint replacedArray = BoundArray();
    GLuint array = 0, buffer = 0;
    {
        VertexArray first;
        first.Create();
        array = BoundArray();
        buffer = first.AddVertexBuffer(kLayout);
        VertexArray second = std::move(first);
        EXPECT_FALSE(first.created());
        replaced = std::move(second);
        EXPECT_FALSE(glIsVertexArray(replacedArray)) << "what the target held is freed";
    }
    // Both moved-from owners are destroyed by now. Had either kept its names, the array and buffer
    // would be gone.
    EXPECT_TRUE(glIsVertexArray(array)) << "the moved-from owners freed nothing";
    EXPECT_TRUE(glIsBuffer(buffer));
    replaced.Bind();
    EXPECT_EQ(BoundArray(), array);
    VertexArray::Unbind();
}

TEST_F(VertexArrayTest, AVertexBufferGetsEveryAttributeOfItsLayout) {
    VertexArray owner;
    owner.Create();
    const GLuint buffer = owner.AddVertexBuffer(kLayout);
    for (const VertexAttribute& a : kAttributes) {
        SCOPED_TRACE(a.location);
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), a.components);
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), static_cast<GLint>(a.type));
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), a.normalized ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), static_cast<GLint>(sizeof(TestVertex)));
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 0);
        // The buffer binding is recorded per attribute, so this shows that each one reads from the
        // buffer just added.
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer));
        EXPECT_EQ(Offset(a.location), a.offset);
    }
    EXPECT_EQ(Attribute(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE) << "only the table's locations";
    VertexArray::Unbind();
}

TEST_F(VertexArrayTest, InstanceAttributesStepPerInstanceAndPointWhereTheRunStarts) {
    VertexArray owner;
    owner.Create();
    owner.AddVertexBuffer(kInstanceLayout);
    constexpr std::size_t kRunStart = 10 * sizeof(TestVertex);
    // Moves the attributes to the eleventh element of the bound buffer, byte 10 * 20 = 200, so the
    // colour is then read from 212. Each attribute's own offset has to be added to the start.
    kInstanceLayout.Point(kRunStart);
    for (const VertexAttribute& a : kAttributes) {
        SCOPED_TRACE(a.location);
        EXPECT_EQ(Attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 1);
        EXPECT_EQ(Offset(a.location), kRunStart + a.offset);
    }
    VertexArray::Unbind();
}

} // namespace
} // namespace sf::test

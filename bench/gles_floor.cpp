// The floor for bench/figures: the figures scene in raw instanced GL ES 3, no culling. Every frame
// it poses every part on the CPU, refills one instance buffer and draws the spheres, the boxes and
// the road with three calls. Only the window, the meshes and the view matrices come from the engine.
#include "bench/FiguresScene.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"

#include <GLES3/gl3.h>
#include <cstdio>

namespace {

using namespace sf;
using namespace sf::bench::figures;

// The four aModel attributes are the columns of the model matrix, and their locations 2 to 5, with
// the colour at 6, must agree with PointInstances. Dividing the normal by each column's squared
// length before multiplying by the matrix undoes the scale and then applies its inverse, which is
// what normals need. With a scale of 2 on x, a normal's x of 1 becomes 1/4, then 2 * 1/4 = 1/2.
// This holds while the columns are perpendicular, as Fill builds them. The result is not unit
// length, so the fragment shader normalises it.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 eye = uView * model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    vColor = aColor;
    vDepth = -eye.z;
    gl_Position = uProjection * eye;
}
)";

// GL ES gives fragment shaders no default float precision, so the precision line is required. Fog
// is linear in eye depth and clamped: with a start of 10 and an end of 30, a depth of 20 gives an
// even mix, and anything past 30 is pure fog colour. Start and end must differ or the division
// fails.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in float vDepth;
uniform vec3 uTowardsLight;
uniform vec3 uFogColor;
uniform vec2 uFog; // start, end
uniform vec2 uLight; // ambient, diffuse
out vec4 fragColor;
void main() {
    float direct = max(dot(normalize(vNormal), uTowardsLight), 0.0);
    vec3 rgb = vColor.rgb * (uLight.x + uLight.y * direct);
    float fog = clamp((vDepth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, fog), 1.0);
}
)";

// Uploaded to GL byte for byte: four matrix columns and a colour, five Vec4 or 80 bytes in a row.
// A new or reordered member means changing PointInstances and the vertex shader too.
struct Instance {
    Mat4 model;
    Vec4 color;
};

// A failed compile prints its log, cut to 1024 bytes, and still returns the shader. The failure
// then surfaces in Link, since a program holding an uncompiled shader cannot link.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "gles_floor: %s\n", log);
    }
    return shader;
}

// Returns 0 when linking fails, which main takes as the signal to exit. The shaders fix their
// attribute locations themselves, so none are bound before the link.
GLuint Link() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

// One vertex array per mesh: positions and normals, then the instance attributes.
struct GpuShape {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;

    // Reads a normal for each position, so the mesh must have at least as many normals as
    // positions. The instance buffer may still be empty here, because only pointers into it are
    // recorded.
    GpuShape(const Mesh& mesh, GLuint instanceBuffer) {
        std::vector<float> vertices;
        for (size_t i = 0; i < mesh.positions.size(); ++i)
            vertices.insert(vertices.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z,
                                             mesh.normals[i].x, mesh.normals[i].y, mesh.normals[i].z});
        GLuint buffers[2];
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(2, buffers);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        // The vertex array remembers its index buffer, so Draw gets it back just by binding the
        // vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        indexCount = static_cast<GLsizei>(mesh.indices.size());
        // glVertexAttribPointer captures whichever buffer is bound to GL_ARRAY_BUFFER at the call.
        // Switching now sends attributes 2 to 6 to the instances while 0 and 1 stay on the mesh's
        // own vertices.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        PointInstances(0);
        glBindVertexArray(0);
    }
    // The vertex array must be bound, and the instance buffer.
    static void PointInstances(size_t firstInstance) {
        // GL ES 3.0 has no draw call that takes a first instance, so the start is chosen by
        // shifting the pointers. For firstInstance 100 the base is 8000 bytes, and the colour (c =
        // 4) is read from 8064.
        const size_t base = firstInstance * sizeof(Instance);
        for (GLuint c = 0; c < 5; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
            // A divisor of 1 steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(2 + c, 1);
        }
    }
    // Both first and count are in instances, not bytes. The pointers are set again on each call
    // because the start of a range moves with the number of figures.
    void Draw(GLuint instanceBuffer, size_t first, size_t count) const {
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        PointInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    }
};

// Reads three bytes and makes the colour opaque: 255 becomes 1.0 and 51 becomes 0.2.
Vec4 Rgba(const unsigned char* c) {
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
}

// Spheres first (one per figure), then the boxes, then the road.
void Fill(std::vector<Instance>& out, int figures, int frame) {
    // Clearing keeps the vector's capacity, so with a fixed number of figures later frames refill
    // the same memory.
    out.clear();
    const double t = FrameTime(frame);
    for (Kind pass : {Kind::Sphere, Kind::Box})
        for (int i = 0; i < figures; ++i) {
            const float a = SwingAngle(i, t), c = std::cos(a), s = std::sin(a);
            const Vec4 colour = Rgba(kPalette[i % 6]);
            const Vec3 base = FigureBase(i);
            for (int k = 0; k < kParts; ++k) {
                // Each pass walks all the figures and keeps one kind of part, so instances that
                // share a mesh end up side by side and one draw call can cover them.
                if (kPart[k].kind != pass) continue;
                const Placement pose = PartPose(k, c, s);
                Mat4 m(1.0f);
                // The columns are the part's axes turned about x and stretched by its size. At a
                // quarter turn (c = 0, s = 1) the part's y axis points along +z and its z axis
                // along -y.
                m[1] = Vec4(0, pose.c, pose.s, 0) * kPart[k].size.y;
                m[2] = Vec4(0, -pose.s, pose.c, 0) * kPart[k].size.z;
                m[0] = Vec4(kPart[k].size.x, 0, 0, 0);
                m[3] = Vec4(base + pose.position, 1.0f);
                out.push_back({m, colour});
            }
        }
    // Moves the plane to the middle of the road's z range: ends at -10 and 90 would put it at 40.
    Mat4 road = glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, 0.5f * (kRoadZ0 + kRoadZ1)));
    out.push_back({road, Rgba(kRoadRGB)});
}

} // namespace

int main(int argc, char** argv) {
    const Args args = ParseArgs(argc, argv);
    Engine engine;
    Window window;
    const WindowOpenResult opened = window.Open({"gles_floor", kWidth, kHeight, false, false});
    if (!opened) {
        std::fprintf(stderr, "gles_floor: no window: %s\n", opened.detail.c_str());
        return 1;
    }
    // Needs the GL context, so it has to follow the opening of the window.
    const GLuint program = Link();
    if (!program) return 1;
    // glUniform calls act on the program in use, so this comes before them. The camera, light and
    // fog stay fixed for the whole run, so the values are set once and not per frame.
    glUseProgram(program);
    const Mat4 view = Camera::ViewMatrixFor(kEye, LookRotation(kTarget - kEye));
    const Mat4 projection = Camera::ProjectionFor(kFovDeg, float(kWidth) / kHeight, kNear, kFar);
    glUniformMatrix4fv(glGetUniformLocation(program, "uView"), 1, GL_FALSE, &view[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(program, "uProjection"), 1, GL_FALSE, &projection[0][0]);
    // kLightDir points the way the light travels; the shader wants the opposite, from the surface
    // to the light.
    const Vec3 towards = -glm::normalize(kLightDir);
    glUniform3fv(glGetUniformLocation(program, "uTowardsLight"), 1, &towards[0]);
    const Vec4 fog = Rgba(kFogRGB);
    glUniform3fv(glGetUniformLocation(program, "uFogColor"), 1, &fog[0]);
    glUniform2f(glGetUniformLocation(program, "uFog"), kFogStart, kFogEnd);
    glUniform2f(glGetUniformLocation(program, "uLight"), kAmbient, kDiffuse);

    GLuint instanceBuffer = 0;
    glGenBuffers(1, &instanceBuffer);
    const GpuShape sphere(MakeSphere(), instanceBuffer);
    const GpuShape box(Primitives::Box(), instanceBuffer);
    const GpuShape road(Primitives::Plane(2.0f * kRoadHalfWidth, kRoadZ1 - kRoadZ0), instanceBuffer);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // the view mirrors z, so outward faces arrive clockwise
    // Clearing to the fog colour lets fully fogged geometry blend into the background.
    glClearColor(fog.r, fog.g, fog.b, 1.0f);
    const PixelSize size = window.drawableSize();
    glViewport(0, 0, size.width, size.height);

    std::vector<Instance> instances;
    std::vector<double> frameMs;
    // Relies on each figure having exactly one sphere. If 10 figures had 4 parts each there would
    // be 41 instances: spheres 0 to 9, 41 - 10 - 1 = 30 boxes from 10 on, and the road at 40.
    const size_t spheres = static_cast<size_t>(args.figures);
    for (int frame = 0; frame < args.frames; ++frame) {
        const auto start = FrameClock::now();
        Fill(instances, args.figures, frame);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Respecifies the whole buffer, which lets the driver supply new storage instead of
        // waiting for draws that still read the last frame's.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        sphere.Draw(instanceBuffer, 0, spheres);
        box.Draw(instanceBuffer, spheres, instances.size() - spheres - 1);
        road.Draw(instanceBuffer, instances.size() - 1, 1);
        double untimed = 0;
        // Captured before the swap, because the back buffer's contents are undefined after it. The
        // time spent is taken off this frame's figure.
        if (frame == args.frames - 1 && !args.screenshot.empty()) {
            const auto shot = FrameClock::now();
            Image picture;
            if (!Screenshot::Capture(size.width, size.height, picture) ||
                !Screenshot::SavePng(picture, args.screenshot))
                return 1;
            untimed = MsSince(shot);
        }
        window.SwapBuffers();
        frameMs.push_back(MsSince(start) - untimed);
    }
    Report(args, frameMs, 3);
    return 0;
}

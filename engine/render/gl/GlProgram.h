#pragma once
// One linked GLSL ES 3.00 program. Internal to the renderer.

#include <GLES3/gl3.h>
#include <string_view>

namespace sf {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages with `defines` ("#define X\n" lines) after the version line. False
    // (logged with the compiler's message) when either stage or the link fails.
    [[nodiscard]] bool Build(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody, std::string_view defines = {});
    [[nodiscard]] bool IsValid() const noexcept { return id != 0; }
    void Use() const { glUseProgram(id); }
    [[nodiscard]] GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(id, uniformName);
    }

private:
    GLuint id = 0;
};

} // namespace sf

/*
 * Turns GLSL text into a linked program. Each stage is compiled from a version line, the defines
 * and its body, then both are linked, and only a program that linked replaces the one held before.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace sf {
namespace {

GLuint CompileStage(GLenum stage, std::string_view name, std::string_view defines, std::string_view body) {
    // GLSL wants the version directive first, and the defines must precede the body whose
    // conditionals they steer.
    std::string source = "#version 300 es\n";
    source += defines;
    source += body;
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> message(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, message.data());
    Log::Error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + message.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id) glDeleteProgram(id);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view defines) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, name, defines, vertexBody);
    // Skipped when the vertex stage failed, so a zero `fragment` covers the failure of either
    // stage.
    const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, name, defines, fragmentBody) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Shaders still attached are only marked for deletion; GL frees them once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> message(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        Log::Error("Shader " + std::string(name) + " does not link: " + message.data());
        glDeleteProgram(program);
        return false;
    }
    // A failed rebuild returns before this point and leaves the old program usable. After a
    // successful one, uniform locations must be queried again.
    if (id) glDeleteProgram(id);
    id = program;
    return true;
}

} // namespace sf

/*
 * Compiles two GLSL stages and links them into a program that the object owns. Build stores the
 * program only after a successful link, so valid() tells the passes whether they can draw.
 * Failures at any stage are logged and the GL objects made so far are deleted.
 */
#include "platform/desktop/gl/GlShader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace platform {

// Deleting the program is a GL call, so the context must still be current when a built shader is
// destroyed.
GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

// Returns 0 on failure, which is never the name of a real shader. The log message uses _name, so
// Build sets that first.
GLuint GlShader::Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that log.data() is a valid empty string even when the driver
    // reports no log.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    engine::Log::Error("shader '{}': the {} stage does not compile: {}", _name,
                       stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(shader);
    return 0;
}

bool GlShader::Build(std::string name, const char* vertexSource, const char* fragmentSource) {
    _name = std::move(name);
    // Both stages are compiled before either result is checked, so errors in both show up in one
    // run.
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        engine::Log::Error("shader '{}' does not link: {}", _name, log.data());
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

}  // namespace platform

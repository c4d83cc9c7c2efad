#pragma once
// One linked GLSL program. Compile and link errors are logged with the program's name and
// leave the shader invalid (drawing with it is skipped) instead of stopping the game.

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace platform {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Needs a current GL context. False (logged) when either stage or the link fails.
    bool Build(std::string name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    // -1 for a uniform the compiler removed or that does not exist (GL then ignores the set).
    // A query to the driver: look locations up once, after Build.
    GLint Location(const char* uniform) const { return glGetUniformLocation(_program, uniform); }

private:
    GLuint Compile(GLenum stage, const char* source);

    std::string _name;
    GLuint _program = 0;
};

}  // namespace platform

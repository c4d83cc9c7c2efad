#pragma once
// A unit quad drawn many times in one call, each copy reading its own row of instance data:
// blob shadows, particles and glyphs. Attribute 0 is the corner in −1..1; the caller names the
// instance attributes (location, float count, offset in floats) of its rows.

#include "platform/desktop/gl/GlRenderStats.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <initializer_list>
#include <vector>

namespace platform {

class GlInstancedQuad {
public:
    struct Attribute {
        GLuint location;
        GLint components;
        int offset;  // floats from the start of the row
    };

    GlInstancedQuad() = default;
    ~GlInstancedQuad();
    GlInstancedQuad(const GlInstancedQuad&) = delete;
    GlInstancedQuad& operator=(const GlInstancedQuad&) = delete;

    // Needs a current GL context. `rowFloats` floats per instance.
    void Create(std::initializer_list<Attribute> attributes, int rowFloats);
    // Uploads the rows and draws one quad per row (nothing for no rows).
    void Draw(const std::vector<float>& rows, GlRenderStats& stats);

private:
    GLuint _vertexArray = 0;
    GLuint _cornerBuffer = 0;
    GLuint _instanceBuffer = 0;
    int _rowFloats = 0;
};

}  // namespace platform

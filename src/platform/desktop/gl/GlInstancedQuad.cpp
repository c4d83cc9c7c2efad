/*
 * Draws many quads with one instanced call from two buffers: four fixed corners, and rows of
 * floats that advance once per instance. Create records the layout of both in a vertex array; Draw
 * replaces the row data and issues the call. Create must run before Draw, because the row length
 * it stores is Draw's divisor.
 */
#include "platform/desktop/gl/GlInstancedQuad.h"

namespace platform {

GlInstancedQuad::~GlInstancedQuad() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_cornerBuffer) glDeleteBuffers(1, &_cornerBuffer);
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

void GlInstancedQuad::Create(std::initializer_list<Attribute> attributes, int rowFloats) {
    _rowFloats = rowFloats;
    // A fan around the quad.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_cornerBuffer);
    glGenBuffers(1, &_instanceBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // glVertexAttribPointer captures the buffer bound at that moment, so the instance buffer must
    // be bound before its attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const GLsizei stride = static_cast<GLsizei>(rowFloats * sizeof(float));
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(a.offset) * sizeof(float)));
        glVertexAttribDivisor(a.location, 1);
    }
    glBindVertexArray(0);
}

void GlInstancedQuad::Draw(const std::vector<float>& rows, GlRenderStats& stats) {
    // A trailing partial row is dropped: with 8 floats a row, 20 floats give 2 instances.
    const auto count = static_cast<GLsizei>(rows.size() / static_cast<std::size_t>(_rowFloats));
    if (count == 0) return;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each frame: the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rows.size() * sizeof(float)), rows.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
    stats.drawCalls += 1;
    stats.instances += count;
    // The four-corner fan makes two triangles.
    stats.triangles += static_cast<std::size_t>(count) * 2;
}

}  // namespace platform

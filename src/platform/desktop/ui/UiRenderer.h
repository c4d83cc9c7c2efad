#pragma once
// Draws the screen UI on top of the 3D frame: every canvas of the scene, built into a
// UiDrawList by the engine's UI module, then drawn here with one GL 3.3 core program. The
// sprite atlas and each font's glyph atlas are uploaded on first use and again whenever their
// CPU bitmap changes. Needs a current GL context for every call.

#include "engine/ui/UiDrawList.h"
#include "platform/desktop/gl/GlAtlasTextureCache.h"
#include "platform/desktop/gl/GlShader.h"

#include <GL/gl.h>

namespace engine {
class Scene;
}  // namespace engine

namespace platform {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the program and creates the buffers; false (logged) when the context cannot.
    bool Initialize();
    // Lays out the scene's canvases for a window of this size and draws them.
    void Render(engine::Scene& scene, int widthPx, int heightPx);

    // What the last Render drew.
    const engine::UiDrawList& drawList() const { return _drawList; }

private:
    void Draw(int widthPx, int heightPx);

    GlShader _shader;
    GlAtlasTextureCache _textures;
    engine::UiDrawList _drawList;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ebo = 0;
    GLint _screenSize = -1;
    GLint _texture = -1;
    GLint _sdf = -1;
    GLint _effect = -1;
    GLint _outlineColor = -1;
    GLint _outlineWidth = -1;
    GLint _shine = -1;
};

}  // namespace platform

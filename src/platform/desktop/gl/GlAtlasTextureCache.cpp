/*
 * Maps each atlas address to one GL texture, which Bind creates, fills and leaves bound. The first
 * Bind sets filtering and wrapping once, since they stay with the texture object, and pixels are
 * sent only when the stored version differs from the atlas's. The destructor deletes the textures,
 * so it needs a current context.
 */
#include "platform/desktop/gl/GlAtlasTextureCache.h"

namespace platform {

GlAtlasTextureCache::~GlAtlasTextureCache() {
    for (auto& [atlas, entry] : _entries) glDeleteTextures(1, &entry.texture);
}

void GlAtlasTextureCache::Bind(const engine::AtlasBitmap& atlas) {
    Entry& entry = _entries[&atlas];
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
    }
    if (entry.version == atlas.version()) return;
    entry.version = atlas.version();
    const bool single = atlas.channels() == 1;
    // Rows are tightly packed: a one-channel atlas of odd width is not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, atlas.width(), atlas.height(), 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, atlas.DrawnPixels().data());
    // 4 is GL's default, put back because the setting belongs to the context and would also affect
    // later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace platform

#pragma once
// GPU textures of CPU atlas bitmaps (font glyphs, UI sprites), uploaded the first time an atlas
// is bound and again whenever its version changes (new glyphs baked). One-channel atlases read
// as red, four-channel ones as RGBA. An atlas must outlive the cache: fonts live for the run.

#include "engine/text/AtlasBitmap.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <unordered_map>

namespace platform {

class GlAtlasTextureCache {
public:
    GlAtlasTextureCache() = default;
    ~GlAtlasTextureCache();
    GlAtlasTextureCache(const GlAtlasTextureCache&) = delete;
    GlAtlasTextureCache& operator=(const GlAtlasTextureCache&) = delete;

    // Binds the atlas's texture to the active texture unit, uploading it first when needed.
    void Bind(const engine::AtlasBitmap& atlas);

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<const engine::AtlasBitmap*, Entry> _entries;
};

}  // namespace platform

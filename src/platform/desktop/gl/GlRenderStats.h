#pragma once
// What one frame of the GL renderer cost, for the benchmark and the debug panel.

#include <cstddef>

namespace platform {

struct GlRenderStats {
    int drawCalls = 0;
    int instances = 0;  // meshes, shadows, particles and glyphs drawn
    std::size_t triangles = 0;
};

}  // namespace platform

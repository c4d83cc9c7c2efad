#pragma once
// GPU copies of the meshes being drawn: one vertex array per Mesh with its positions and uv0
// (attributes 0 and 1) and its indices. A copy is made the first time a mesh is drawn and
// dropped by Collect() once its Mesh no longer exists.

#include "engine/render/Mesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <unordered_map>

namespace platform {

class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Leaves the mesh's vertex array bound.
    const Entry& Bind(const std::shared_ptr<const engine::Mesh>& mesh);
    // Frees the copies of meshes that are gone.
    void Collect();
    std::size_t size() const { return _entries.size(); }

private:
    static void Release(Entry& entry);
    static Entry Upload(const std::shared_ptr<const engine::Mesh>& mesh);

    std::unordered_map<const engine::Mesh*, Entry> _entries;
};

}  // namespace platform

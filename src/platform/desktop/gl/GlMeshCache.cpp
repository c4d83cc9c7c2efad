/*
 * Keeps one set of GL objects per mesh address and builds it on the first Bind. Bind looks the
 * address up, throws out an entry left by an earlier mesh, then uploads or rebinds. Entries hold
 * weak pointers, so the cache does not keep a mesh alive; Collect and the destructor free the GL
 * objects and need a current context.
 */
#include "platform/desktop/gl/GlMeshCache.h"

#include <vector>

namespace platform {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : _entries) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
}

// uv0 must have at least as many elements as positions, since both are read with the same index.
// The new vertex array is left bound, which Bind relies on.
GlMeshCache::Entry GlMeshCache::Upload(const std::shared_ptr<const engine::Mesh>& mesh) {
    const engine::MeshData& data = mesh->data();
    // Interleaved position and uv0: five floats a vertex.
    std::vector<float> vertices;
    vertices.reserve(data.positions.size() * 5);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const glm::vec3& p = data.positions[i];
        const glm::vec2& uv = data.uv0[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, uv.x, uv.y});
    }

    Entry entry;
    entry.mesh = mesh;
    entry.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // The uv starts after three position floats, at byte 12 of a 20-byte vertex.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The element buffer binding is stored in the vertex array, so it must be made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    return entry;
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but not the removal of its entry.
const GlMeshCache::Entry& GlMeshCache::Bind(const std::shared_ptr<const engine::Mesh>& mesh) {
    auto it = _entries.find(mesh.get());
    // A dead mesh's address may be reused by a new one: the weak pointer tells them apart.
    if (it != _entries.end() && it->second.mesh.lock() != mesh) {
        Release(it->second);
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        it = _entries.emplace(mesh.get(), Upload(mesh)).first;
    } else {
        glBindVertexArray(it->second.vertexArray);
    }
    return it->second;
}

void GlMeshCache::Collect() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform

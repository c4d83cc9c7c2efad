#pragma once
// The scene's list of what there is to draw, kept up to date by the render components
// themselves as they are enabled and disabled, so a renderer walks exactly these lists each
// frame instead of searching every component of the scene.
//
// Add it while building a scene (RenderRegistry::Of(scene)): it is created on first use
// otherwise, and creating a scene system from inside the scene's own system step (a tween
// callback spawning the first renderer) is best avoided.

#include "engine/core/SceneSystem.h"

#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;
class WorldSprite;
class WorldText;

class RenderRegistry : public SceneSystem {
public:
    // The scene's registry, added to it on first use.
    static RenderRegistry& Of(Scene& scene);

    void Add(MeshRenderer& renderer) { _meshRenderers.push_back(&renderer); }
    void Remove(MeshRenderer& renderer) { Erase(_meshRenderers, &renderer); }
    void Add(ParticleSystem& particles) { _particleSystems.push_back(&particles); }
    void Remove(ParticleSystem& particles) { Erase(_particleSystems, &particles); }
    void Add(WorldText& text) { _worldTexts.push_back(&text); }
    void Remove(WorldText& text) { Erase(_worldTexts, &text); }
    void Add(WorldSprite& sprite) { _worldSprites.push_back(&sprite); }
    void Remove(WorldSprite& sprite) { Erase(_worldSprites, &sprite); }
    void Add(BlobShadow& shadow) { _blobShadows.push_back(&shadow); }
    void Remove(BlobShadow& shadow) { Erase(_blobShadows, &shadow); }
    void Add(Camera& camera) { _cameras.push_back(&camera); }
    void Remove(Camera& camera) { Erase(_cameras, &camera); }
    void Add(Light& light) { _lights.push_back(&light); }
    void Remove(Light& light) { Erase(_lights, &light); }

    // Enabled components on active objects, in the order they were enabled.
    const std::vector<MeshRenderer*>& meshRenderers() const { return _meshRenderers; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particleSystems; }
    const std::vector<WorldText*>& worldTexts() const { return _worldTexts; }
    const std::vector<WorldSprite*>& worldSprites() const { return _worldSprites; }
    const std::vector<BlobShadow*>& blobShadows() const { return _blobShadows; }
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<Light*>& lights() const { return _lights; }

    // The first enabled camera, the one the game is seen through; nullptr when there is none.
    Camera* MainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }
    // The first enabled light; renderers light the scene with defaults when there is none.
    Light* MainLight() const { return _lights.empty() ? nullptr : _lights.front(); }

private:
    template <typename T>
    static void Erase(std::vector<T*>& list, T* item) {
        // Order is kept (cameras and lights pick the first). A linear search is cheap at the few
        // thousand renderers a level holds, even with pooled bullets switching every frame.
        std::erase(list, item);
    }

    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<WorldText*> _worldTexts;
    std::vector<WorldSprite*> _worldSprites;
    std::vector<BlobShadow*> _blobShadows;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
};

}  // namespace engine

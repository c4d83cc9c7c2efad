#pragma once
// Generates the flat strip a road (or a conveyor belt) is drawn with along a spline path: one
// row of two vertices, left and right edge, every 1 / samplesPerUnit world units, as wide as the
// path's size there and facing the path's up.
//
// Two UV channels serve the two ways the game textures a strip. uv0 tiles: u runs 0 (left edge)
// to 1 (right edge) and v is the distance along the path divided by uvTiling, so a texture
// repeats every uvTiling units whatever the length. uv1 stretches: the same u, and v running
// 0 to 1 over the whole length, so a material can place one image over the entire strip.

#include "engine/spline/MeshData.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class RoadMeshBuilder {
public:
    struct Settings {
        float samplesPerUnit = 1.0f;
        // World length of one texture repeat in uv0.
        float uvTiling = 1.0f;
    };

    RoadMeshBuilder();
    // Settings that are not positive and finite are replaced by the defaults with a warning.
    explicit RoadMeshBuilder(Settings settings);

    const Settings& GetSettings() const { return _settings; }

    // The strip along the shape of the path's last Rebuild(). A path of zero length gives an
    // empty mesh. Rows are spread evenly by distance, at least one span of two rows.
    MeshData Build(const SplinePath& path) const;

private:
    Settings _settings;
};

}  // namespace engine

#pragma once
// A mesh renderer that templates can author: one of the engine's procedural shapes in a flat
// colour. Renderers with the same look share one material, so they draw in one batch.

#include "engine/core/Color.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/MeshRenderer.h"

class PrimitiveShape : public engine::MeshRenderer {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
    friend void DescribeEnum(engine::EnumDescriptor<Shape>& d) {
        d.Value("Box", Shape::Box)
            .Value("Sphere", Shape::Sphere)
            .Value("Capsule", Shape::Capsule)
            .Value("Cylinder", Shape::Cylinder)
            .Value("Cone", Shape::Cone)
            .Value("Plane", Shape::Plane)
            .Value("Quad", Shape::Quad);
    }

    Shape shape = Shape::Box;
    engine::Color shapeColor = engine::Color::White();
    // Ignores the light (panels, glowing bits).
    bool unlit = false;
    // Scenery behind the play area, greyed with the sky when the game desaturates it.
    bool background = false;
    // Blended over what is behind it by the colour's alpha (see-through gate faces).
    bool transparent = false;

    // Takes the mesh and the shared material.
    void Awake() override;

    static void Describe(engine::TypeDescriptor<PrimitiveShape>& d);
};

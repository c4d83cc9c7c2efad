#pragma once
// An image painted in two colours: its colour at the top blending into `secondaryColor` at the
// bottom (skill and upgrade tiles). The second colour travels to the two-colour shader in each
// vertex's fourth texture channel.

#include "engine/core/Color.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Image.h"

class ImageDoubleColor : public engine::Image {
public:
    engine::Color secondaryColor = engine::Color::White();

    // The image's colour is the primary one.
    void SetColors(const engine::Color& primaryColor, const engine::Color& secondaryColor);

    // Takes the two-colour shader unless a material was given.
    void Awake() override;

    static void Describe(engine::TypeDescriptor<ImageDoubleColor>& d);

protected:
    void PopulateMesh(engine::UiMesh& mesh, const engine::UiRect& rect) override;
};

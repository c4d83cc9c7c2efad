#pragma once
// Recolours a mesh from a palette: on its first frame it picks one of its palettes at random,
// then gives the mesh a random colour of it every second for as long as it is enabled. The mesh
// gets its own copy of its material, so the shared material of its neighbours is untouched.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timer/Timer.h"
#include "utilities/ColorPalette.h"

#include <optional>
#include <string_view>
#include <vector>

class ColorPaletteManager : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<ColorPalette> ColorPalettes;

    // The first palette with exactly this name, or none.
    const ColorPalette* TryGetColorPalette(std::string_view colorPaletteName) const;
    // Whether such a palette exists; `colors` receives its colours (cleared when not).
    bool TryGetAllColorsFromPalette(std::string_view colorPaletteName, std::vector<engine::Color>& colors) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeDescriptor<ColorPaletteManager>& d);

private:
    void StartRecolouring();
    void ApplyRandomColor();

    std::optional<std::size_t> _palette;
    engine::Timer _timer;
};

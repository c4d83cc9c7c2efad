/*
 * Picks one palette in Start and then recolours the mesh from it on a repeating timer. The chosen
 * index in _palette also marks that Start has run: OnEnable resumes only when it is set, and
 * OnDisable cancels the timer but keeps the choice. The palette lookups by name are independent of
 * this cycle.
 */
#include "utilities/ColorPaletteManager.h"

#include "engine/core/Random.h"

namespace {
constexpr float RecolourInterval = 1.0f;
}

const ColorPalette* ColorPaletteManager::TryGetColorPalette(std::string_view colorPaletteName) const {
    for (const ColorPalette& palette : ColorPalettes) {
        // The pointer leads into ColorPalettes and holds only while that vector is unchanged.
        if (palette.Name == colorPaletteName) return &palette;
    }
    return nullptr;
}

bool ColorPaletteManager::TryGetAllColorsFromPalette(std::string_view colorPaletteName,
                                                     std::vector<engine::Color>& colors) const {
    const ColorPalette* palette = TryGetColorPalette(colorPaletteName);
    colors = palette ? palette->Colors : std::vector<engine::Color>{};
    return palette != nullptr;
}

void ColorPaletteManager::Start() {
    if (ColorPalettes.empty()) return;
    // The upper bound is exclusive, so the result is a valid index.
    _palette = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ColorPalettes.size())));
    if (auto* renderer = meshRenderer.get(); renderer && renderer->material) {
        // Cloned before the first recolouring, which would otherwise tint the shared material.
        renderer->material = renderer->material->Clone();
    }
    StartRecolouring();
}

void ColorPaletteManager::OnEnable() {
    // Re-enabling resumes the routine; the first start is left to Start.
    if (_palette) StartRecolouring();
}

void ColorPaletteManager::OnDisable() { _timer.Cancel(); }

void ColorPaletteManager::StartRecolouring() {
    ApplyRandomColor();
    // Cancelling first leaves a single timer running, however often this is called.
    _timer.Cancel();
    _timer = engine::Timer::Register(RecolourInterval, [this] { ApplyRandomColor(); }, {}, true, false, this);
}

void ColorPaletteManager::ApplyRandomColor() {
    auto* renderer = meshRenderer.get();
    if (!_palette || !renderer || !renderer->material) return;
    const auto& colors = ColorPalettes[*_palette].Colors;
    if (colors.empty()) return;
    renderer->material->color = colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
}

void ColorPaletteManager::Describe(engine::TypeDescriptor<ColorPaletteManager>& d) {
    d.Field("meshRenderer", &ColorPaletteManager::meshRenderer);
    d.Field("ColorPalettes", &ColorPaletteManager::ColorPalettes);
}

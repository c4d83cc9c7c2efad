/*
 * Keeps one process-wide table of layer names and turns names into layer indices and bit masks.
 * The setter, the lookups and the reset all reach the table through one accessor. Masks are built
 * through the name lookup, so a rename affects only masks built afterwards.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::LayerCount> MakeDefaultNames() {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    return names;
}

// Built on the first call, so code that runs during static initialisation can use it too.
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = MakeDefaultNames();
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Warning("Physics layer {} is outside 0..{}; name \"{}\" ignored", layer, LayerCount - 1, name);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= LayerCount) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    // With duplicate names the lowest layer wins.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("No physics layer is named \"{}\"; left out of the mask", name);
            continue;
        }
        // "Default" alone gives 1; adding a name set on layer 3 gives 1 | 8 = 9.
        mask |= Bit(layer);
    }
    return mask;
}

void LayerMask::ResetNames() { Names() = MakeDefaultNames(); }

}  // namespace engine

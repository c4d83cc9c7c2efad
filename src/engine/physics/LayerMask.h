#pragma once
// The 32 physics layers by name. Names belong to the project, not to one scene (the game feeds
// them from its content at start-up), so they live here and every world shares them. A mask has
// bit n set for layer n.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // Layer 0 is "Default" until renamed. An index outside 0..31 is refused with a warning.
    static void SetLayerName(int layer, std::string name);
    // Empty for an unnamed layer or an index outside 0..31.
    static const std::string& LayerToName(int layer);
    // -1 when no layer has this name (an empty name never matches).
    static int NameToLayer(std::string_view name);

    // The mask of the named layers; a name no layer has is skipped with a warning, since it is
    // almost always a typing mistake in content.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    static std::uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Bit of one layer; 0 for an index outside 0..31.
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < LayerCount ? (1u << layer) : 0u;
    }

    // Back to only "Default" named (tests, reloading content).
    static void ResetNames();
};

}  // namespace engine

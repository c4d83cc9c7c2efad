#include "game/TagsAndLayers.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

#include <charconv>
#include <optional>

namespace {

// Cached per name; reset when the table is reloaded.
struct ResolvedLayer {
    const char* name;
    std::optional<int> index;
    int Get() {
        if (!index) index = engine::LayerMask::NameToLayer(name);
        return *index;
    }
};

ResolvedLayer layers[] = {
    {TagsAndLayers::DefaultLayerName, {}},           {TagsAndLayers::UILayerName, {}},
    {TagsAndLayers::MathGateLayerName, {}},          {TagsAndLayers::ObstacleLayerName, {}},
    {TagsAndLayers::MainPlayerLayerName, {}},        {TagsAndLayers::EnemyLayerName, {}},
    {TagsAndLayers::ProjectileBlockerLayerName, {}}, {TagsAndLayers::PreEndingBreakableLayerName, {}},
    {TagsAndLayers::MiniGameItemLayerName, {}},      {TagsAndLayers::MiniGameChipCardLayerName, {}},
    {TagsAndLayers::MiniGamePlaneLayerName, {}},     {TagsAndLayers::MainGunLayerName, {}},
};

}  // namespace

int TagsAndLayers::DefaultLayerIndex() { return layers[0].Get(); }
int TagsAndLayers::UILayerIndex() { return layers[1].Get(); }
int TagsAndLayers::MathGateLayerIndex() { return layers[2].Get(); }
int TagsAndLayers::ObstacleLayerIndex() { return layers[3].Get(); }
int TagsAndLayers::MainPlayerLayerIndex() { return layers[4].Get(); }
int TagsAndLayers::EnemyLayerIndex() { return layers[5].Get(); }
int TagsAndLayers::ProjectileBlockerLayerIndex() { return layers[6].Get(); }
int TagsAndLayers::PreEndingBreakableLayerIndex() { return layers[7].Get(); }
int TagsAndLayers::MiniGameItemLayerIndex() { return layers[8].Get(); }
int TagsAndLayers::MiniGameChipCardLayerIndex() { return layers[9].Get(); }
int TagsAndLayers::MiniGamePlaneLayerIndex() { return layers[10].Get(); }
int TagsAndLayers::MainGunLayerIndex() { return layers[11].Get(); }

void TagsAndLayers::LoadLayerNames(const std::string& path) {
    const nlohmann::json json = engine::JsonFile::Read(path);
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object()) {
        throw engine::ContentError(path + ": /layers: expected an object of layer number to name");
    }
    engine::LayerMask::ResetNames();
    for (auto& [key, value] : json["layers"].items()) {
        int layer = -1;
        auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
        if (ec != std::errc{} || ptr != key.data() + key.size() || layer < 0 || layer > 31) {
            throw engine::ContentError(path + ": /layers/" + key + ": expected a layer number 0 to 31");
        }
        if (!value.is_string()) throw engine::ContentError(path + ": /layers/" + key + ": expected a name");
        engine::LayerMask::SetLayerName(layer, value.get<std::string>());
    }
    for (ResolvedLayer& l : layers) {
        l.index.reset();
        if (l.Get() < 0) engine::Log::Warning("{}: no layer is named \"{}\"", path, l.name);
    }
}

/*
 * Turns the authored layer file into physics layer names, cached layer numbers and a list of layer
 * pairs that ignore each other. LoadLayerNames fills all three, the index accessors answer from
 * the cache, and ApplyCollisionMatrix copies the pairs into a physics world. The state is shared
 * by the whole program, so loading has to come before the accessors and before any world is set
 * up.
 */
#include "game/TagsAndLayers.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Cached per name; reset when the table is reloaded.
struct ResolvedLayer {
    const char* name;
    std::optional<int> index;
    // A result of -1 is cached as well, so a name looked up too early stays unresolved until the
    // next load.
    int Get() {
        if (!index) index = engine::LayerMask::NameToLayer(name);
        return *index;
    }
};

// The accessors below pick entries by position, so the order here must match their numbers; add
// new layers at the end.
ResolvedLayer layers[] = {
    {TagsAndLayers::DefaultLayerName, {}},           {TagsAndLayers::UILayerName, {}},
    {TagsAndLayers::MathGateLayerName, {}},          {TagsAndLayers::ObstacleLayerName, {}},
    {TagsAndLayers::MainPlayerLayerName, {}},        {TagsAndLayers::EnemyLayerName, {}},
    {TagsAndLayers::ProjectileBlockerLayerName, {}}, {TagsAndLayers::PreEndingBreakableLayerName, {}},
    {TagsAndLayers::MiniGameItemLayerName, {}},      {TagsAndLayers::MiniGameChipCardLayerName, {}},
    {TagsAndLayers::MiniGamePlaneLayerName, {}},     {TagsAndLayers::MainGunLayerName, {}},
};

std::vector<std::pair<int, int>> ignoredPairs;

// Looks the name up in the current physics table, so the names must be set first. An unknown name
// throws with its place in the file, such as /ignoredPairs/0/1.
int LayerNamed(const std::string& path, const std::string& where, const nlohmann::json& name) {
    if (!name.is_string()) throw engine::ContentError(path + ": " + where + ": expected a layer name");
    const int layer = engine::LayerMask::NameToLayer(name.get<std::string>());
    if (layer < 0) throw engine::ContentError(path + ": " + where + ": no layer is named \"" + name.get<std::string>() + "\"");
    return layer;
}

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
    // The presence test must come before the indexing, because reading an absent key of a const
    // JSON object is undefined. A file that fails here leaves the existing names alone.
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object()) {
        throw engine::ContentError(path + ": /layers: expected an object of layer number to name");
    }
    engine::LayerMask::ResetNames();
    for (auto& [key, value] : json["layers"].items()) {
        int layer = -1;
        auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
        // The whole key must be a number: "8" passes, "8x" stops before its end, "" yields an
        // error code, and "-1" and "32" parse but fall outside the range.
        if (ec != std::errc{} || ptr != key.data() + key.size() || layer < 0 || layer > 31) {
            throw engine::ContentError(path + ": /layers/" + key + ": expected a layer number 0 to 31");
        }
        if (!value.is_string()) throw engine::ContentError(path + ": /layers/" + key + ": expected a name");
        engine::LayerMask::SetLayerName(layer, value.get<std::string>());
    }
    for (ResolvedLayer& l : layers) {
        // Drops numbers cached from an earlier table and resolves them again at once, so after a
        // successful load every accessor returns a real layer.
        l.index.reset();
        // Code finds these layers by name: without one, what lives on it collides with nothing.
        if (l.Get() < 0) throw engine::ContentError(path + ": /layers: no layer is named \"" + l.name + "\"");
    }
    // Runs after the names are set, since pairs are resolved through them. Clearing first keeps a
    // reload from adding to old pairs; a file without the key leaves none.
    ignoredPairs.clear();
    if (json.contains("ignoredPairs")) {
        const nlohmann::json& pairs = json["ignoredPairs"];
        if (!pairs.is_array()) throw engine::ContentError(path + ": /ignoredPairs: expected an array of name pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string where = "/ignoredPairs/" + std::to_string(i);
            if (!pairs[i].is_array() || pairs[i].size() != 2) {
                throw engine::ContentError(path + ": " + where + ": expected an array of 2 layer names");
            }
            ignoredPairs.emplace_back(LayerNamed(path, where + "/0", pairs[i][0]), LayerNamed(path, where + "/1", pairs[i][1]));
        }
    }
}

// Only switches contacts off. A world set up before a reload keeps its earlier settings until this
// is called on it again, and pairs no longer listed are not switched back on.
void TagsAndLayers::ApplyCollisionMatrix(engine::PhysicsWorld& world) {
    for (auto [a, b] : ignoredPairs) world.SetLayerCollision(a, b, false);
}

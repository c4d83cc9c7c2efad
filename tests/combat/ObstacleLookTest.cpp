// Hazards and speed bands read by their own colours: every saturated colour they are drawn in
// keeps clear of the gates' type colours and of the money gold, so a pink barrier is never
// taken for a Power gate nor a band for a Rate one.

#include "runner/RunnerContent.h"

#include "engine/content/JsonFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

Rgb FromJson(const nlohmann::json& value) {
    if (value.is_array()) return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    const std::string hex = value.get<std::string>();
    const auto channel = [&](int i) { return static_cast<float>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {channel(0), channel(1), channel(2)};
}

// Hue in degrees, or a negative value for colours too pale or dark to carry one.
float Hue(const Rgb& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float chroma = high - low;
    if (high < 0.3f || chroma / high < 0.3f) return -1.0f;
    float h = high == c.r ? std::fmod((c.g - c.b) / chroma, 6.0f) : high == c.g ? (c.b - c.r) / chroma + 2.0f
                                                                               : (c.r - c.g) / chroma + 4.0f;
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

float HueGap(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

void CollectColours(const nlohmann::json& node, std::vector<Rgb>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "color" && (value.is_string() || value.is_array())) out.push_back(FromJson(value));
            CollectColours(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) CollectColours(item, out);
    }
}

TEST(ObstacleLookTest, HazardsAndBandsKeepOutOfTheGateAndMoneyColours) {
    const auto folder = runner_test::ContentFolder();
    const nlohmann::json configs = engine::JsonFile::Read(folder / "configs" / "game_configs.json");
    std::vector<std::pair<std::string, float>> reserved;
    for (const char* key : {"MathGatePowerBodyMaterial", "MathGateRateBodyMaterial", "MathGateRangeBodyMaterial",
                            "MathGateShuffleBodyMaterial"}) {
        reserved.emplace_back(key, Hue(FromJson(configs.at(key))));
    }
    reserved.emplace_back("money gold", Hue(FromJson(nlohmann::json("#FFD23F"))));
    for (const auto& [name, hue] : reserved) ASSERT_GE(hue, 0.0f) << name;

    for (const char* name : {"Obstacle_Barrier", "Obstacle_Patrol", "Obstacle_Spinner", "SpeedBand_Forward",
                             "SpeedBand_Backward"}) {
        std::vector<Rgb> colours;
        CollectColours(engine::JsonFile::Read(folder / "templates" / (std::string(name) + ".json")), colours);
        ASSERT_FALSE(colours.empty()) << name;
        for (const Rgb& colour : colours) {
            const float hue = Hue(colour);
            if (hue < 0.0f) continue;
            for (const auto& [reservedName, reservedHue] : reserved) {
                EXPECT_GE(HueGap(hue, reservedHue), 25.0f) << name << " has a colour of hue " << hue << ", too near "
                                                          << reservedName;
            }
        }
    }
}

}  // namespace

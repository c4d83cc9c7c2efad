#pragma once
// One level of one kind of gun: its three stat percents from the level tables and the real
// values they stand for (the damage, volleys per second and reach a percent of 0 to 100 maps
// onto between the configuration's minimum and maximum), as the gun offer shows them side by
// side, and the look of that level.

#include "squad/GunType.h"

#include <string>

struct GunData {
    // The record of "no gun": level -1, no look, zero percents.
    GunData() : GunData(GunType::None, -1, {}, 0.0f, 0.0f, 0.0f) {}
    // Derives the real values: min + clamp(percent / 100, 0, 1) × (max − min). The percents
    // themselves are kept as given.
    GunData(GunType gunType, int levelIndex, std::string gunDataVisualTemplate, float power, float rate, float range);

    GunType gunType;
    int levelIndex;
    // The GunDataVisual template of this level; empty when there is no gun.
    std::string gunDataVisualTemplate;
    float power;
    float rate;
    float range;
    float powerDamage;
    float rateProjectileCount;
    float rangeDistance;
};

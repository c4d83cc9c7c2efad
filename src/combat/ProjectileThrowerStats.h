#pragma once
// The three stats of one gun: Power is the damage each projectile carries, Rate the volleys per
// second (at most one volley every 1 / Rate seconds) and Range the distance a projectile flies
// before it starts to fade. OnStatChanged relays each stat's own change event, so a listener
// hears every change of any of the three.
//
// The clones of the main gun share its stats object (see ProjectileThrower::SetWholeStatData),
// hence owners hold it in a shared_ptr. The relays capture this object: it cannot be copied.

#include "combat/GameplayElementStat.h"
#include "engine/core/Event.h"

#include <memory>

class ProjectileThrowerStats {
public:
    ProjectileThrowerStats(float powerBaseFactor, float powerMinValue, float powerMaxValue, float rateBaseFactor,
                           float rateMinValue, float rateMaxValue, float rangeBaseFactor, float rangeMinValue,
                           float rangeMaxValue, float minPercent, float maxPercent);
    ProjectileThrowerStats(const ProjectileThrowerStats&) = delete;
    ProjectileThrowerStats& operator=(const ProjectileThrowerStats&) = delete;

    // Stats with these base percents and the value and percent ranges of the game configuration
    // (the configuration's defaults when none is loaded yet).
    static std::shared_ptr<ProjectileThrowerStats> FromConfig(float powerBaseFactor, float rateBaseFactor,
                                                              float rangeBaseFactor);

    // Drops every subscriber of OnStatChanged and of the three stats' events, this object's own
    // relays included: after it the stats no longer report through OnStatChanged.
    void ResetEvents();

    GameplayElementStat Power;
    GameplayElementStat Rate;
    GameplayElementStat Range;

    engine::Event<GameplayElementStat&> OnStatChanged;
};

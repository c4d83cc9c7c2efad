/*
 * Turns the data of two gun levels into the numbers on the block. SetStatValues adjusts the rate
 * if asked, chooses real values or percents for all the lines at once, and hands each line its
 * pair. It works on its own copies of the data, so the adjustment does not reach the caller.
 */
#include "offers/PopupStatsInfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameConfigs.h"
#include "offers/PopupStatInfoLine.h"
#include "squad/GunData.h"

#include <fmt/format.h>

#include <cmath>

void PopupStatsInfoPanel::SetStatValues(GunData current, GunData offered, bool setRateValueToIncremental) {
    const bool isPreviousEmpty = current.levelIndex < 0;
    if (setRateValueToIncremental) {
        // A current rate of 40 and an offered 30 give 40 + 10 = 50, while an offered 50 stays 50.
        // The projectile count gets the same treatment because either of the two may be the value
        // displayed.
        offered.rate = current.rate + std::abs(offered.rate - current.rate);
        offered.rateProjectileCount =
            current.rateProjectileCount + std::abs(offered.rateProjectileCount - current.rateProjectileCount);
    }
    const GameConfigs* configs = GameConfigs::Instance();
    const bool realValues = !configs || configs->OfferPopupsDisplayRealValues;
    const float m = configs ? configs->OfferPopupsRealValueMultiplier : 10.0f;
    struct Line {
        PopupStatInfoLine* line;
        float currentPercent, offeredPercent, currentReal, offeredReal;
    };
    const Line lines[] = {
        {powerStatInfoLine.get(), current.power, offered.power, current.powerDamage, offered.powerDamage},
        {rateStatInfoLine.get(), current.rate, offered.rate, current.rateProjectileCount, offered.rateProjectileCount},
        {rangeStatInfoLine.get(), current.range, offered.range, current.rangeDistance, offered.rangeDistance},
    };
    for (const Line& l : lines) {
        PopupStatInfoLine* line = l.line;
        if (!line) continue;
        // The percents decide this even when real values are displayed: a negative one on either
        // side hides the line.
        const bool isHidden = l.currentPercent < 0.0f || l.offeredPercent < 0.0f;
        if (realValues) {
            line->SetValues(isHidden, isPreviousEmpty, m * l.currentReal, m * l.offeredReal);
        } else {
            line->SetValues(isHidden, isPreviousEmpty, l.currentPercent, l.offeredPercent);
        }
    }
    if (engine::Text* level = levelText.get()) {
        level->gameObject().SetActive(true);
        // The index counts from zero, so index 0 reads "Level 1".
        level->SetText(fmt::format("Level {0}", offered.levelIndex + 1));
    }
}

void PopupStatsInfoPanel::Describe(engine::TypeDescriptor<PopupStatsInfoPanel>& d) {
    d.Field("levelText", &PopupStatsInfoPanel::levelText);
    d.Field("rangeStatInfoLine", &PopupStatsInfoPanel::rangeStatInfoLine);
    d.Field("rateStatInfoLine", &PopupStatsInfoPanel::rateStatInfoLine);
    d.Field("powerStatInfoLine", &PopupStatsInfoPanel::powerStatInfoLine);
}

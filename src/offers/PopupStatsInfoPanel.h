#pragma once
// The statistics block of a gun offer: the offered level's number and one line per statistic
// (power, rate, range) with the current and the offered value. Values are the real ones the
// percents stand for, scaled by OfferPopupsRealValueMultiplier (a damage of 4.96 reads 49.6),
// or the percents themselves when OfferPopupsDisplayRealValues is off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

struct GunData;
class PopupStatInfoLine;

namespace engine {
class Text;
}

class PopupStatsInfoPanel : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Text> levelText;
    engine::Ref<PopupStatInfoLine> rangeStatInfoLine;
    engine::Ref<PopupStatInfoLine> rateStatInfoLine;
    engine::Ref<PopupStatInfoLine> powerStatInfoLine;

    // With `setRateValueToIncremental` a rate that would fall at the offered level is shown
    // rising by the same amount.
    void SetStatValues(GunData currentStats, GunData offeredStats, bool setRateValueToIncremental);

    static void Describe(engine::TypeDescriptor<PopupStatsInfoPanel>& d);
};

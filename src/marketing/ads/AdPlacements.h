/*
 * Three sets of labels for an ad request, one for interstitials and two for rewarded ads, each
 * with a description that ties its names to its values. The numbers are written out, so reordering
 * the lines does not change them.
 */
#pragma once
// Where an ad is asked for, as the ad networks want it reported; passed through to the adapter
// unchanged.

#include "engine/reflect/EnumDescriptor.h"

#include <cstdint>

namespace VantorGames::Marketing::Ads {

// The same number means something different in each set: 3 is Restart here, Income as a rewarded
// category and Meta as a rewarded source. Being scoped enums, they cannot be swapped without a
// cast.
enum class InterstitialAdSource : std::int32_t {
    InLevel = 0, LevelComplete = 1, LevelFail = 2, Restart = 3, InMeta = 4, InSideLoop = 5, Other = 6
};
enum class RewardedAdCategory : std::int32_t {
    Upgrade = 0, Cosmetic = 1, Booster = 2, Income = 3, Gatcha = 4, Level = 5, Other = 6
};
enum class RewardedAdSource : std::int32_t {
    NormalLevel = 0, Shop = 1, SpecialLevel = 2, Meta = 3, IapStore = 4, LiveEvent = 5, Other = 6
};

// The names are listed by hand, so a new enumerator has to be added here as well. The function is
// inline because the header may be included in several source files.
inline void DescribeEnum(engine::EnumDescriptor<InterstitialAdSource>& d) {
    d.Value("InLevel", InterstitialAdSource::InLevel)
        .Value("LevelComplete", InterstitialAdSource::LevelComplete)
        .Value("LevelFail", InterstitialAdSource::LevelFail)
        .Value("Restart", InterstitialAdSource::Restart)
        .Value("InMeta", InterstitialAdSource::InMeta)
        .Value("InSideLoop", InterstitialAdSource::InSideLoop)
        .Value("Other", InterstitialAdSource::Other);
}

inline void DescribeEnum(engine::EnumDescriptor<RewardedAdCategory>& d) {
    d.Value("Upgrade", RewardedAdCategory::Upgrade)
        .Value("Cosmetic", RewardedAdCategory::Cosmetic)
        .Value("Booster", RewardedAdCategory::Booster)
        .Value("Income", RewardedAdCategory::Income)
        .Value("Gatcha", RewardedAdCategory::Gatcha)
        .Value("Level", RewardedAdCategory::Level)
        .Value("Other", RewardedAdCategory::Other);
}

inline void DescribeEnum(engine::EnumDescriptor<RewardedAdSource>& d) {
    d.Value("NormalLevel", RewardedAdSource::NormalLevel)
        .Value("Shop", RewardedAdSource::Shop)
        .Value("SpecialLevel", RewardedAdSource::SpecialLevel)
        .Value("Meta", RewardedAdSource::Meta)
        .Value("IapStore", RewardedAdSource::IapStore)
        .Value("LiveEvent", RewardedAdSource::LiveEvent)
        .Value("Other", RewardedAdSource::Other);
}

}  // namespace VantorGames::Marketing::Ads

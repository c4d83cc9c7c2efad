/*
 * Holds the settings in force behind one shared pointer and describes their fields by name. An
 * object from LoadAuthored is plain data until Initialize points instance at it. The pointer does
 * not own the object: whoever created it keeps it alive, and its destructor clears the pointer.
 */
#include "marketing/MarketingConfigs.h"

#include "engine/content/JsonLoading.h"
#include "utilities/RemoteConfigHelper.h"

namespace VantorGames::Marketing {

namespace {
MarketingConfigs* instance = nullptr;
}

MarketingConfigs::~MarketingConfigs() {
    // Copies and loaded temporaries die too; the test keeps them from clearing settings that
    // another object provides.
    if (instance == this) instance = nullptr;
}

MarketingConfigs* MarketingConfigs::Instance() { return instance; }

// The latest caller wins. An object in force before is replaced, not destroyed.
void MarketingConfigs::Initialize() { instance = this; }

// Nothing here tests the flag, so a second call would overlay the fields again; keeping it to once
// is up to the caller. Copying an object copies the flag with the values.
void MarketingConfigs::ApplyRemoteConfig() {
    RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, true);
    _isRemoteConfigApplied = true;
}

// Loading does not put the result in force; that takes a call to Initialize on the object that
// will be kept.
MarketingConfigs MarketingConfigs::LoadAuthored(const std::filesystem::path& path) {
    return engine::LoadJsonFile<MarketingConfigs>(path);
}

// The quoted names tie the fields to outside data, so renaming one here cuts it off from values
// stored under the old name.
void MarketingConfigs::Describe(engine::TypeDescriptor<MarketingConfigs>& d) {
    d.Field("IsAllAdsBlocked", &MarketingConfigs::IsAllAdsBlocked).Category("Ads");
    d.Field("IsBannerAdsEnabled", &MarketingConfigs::IsBannerAdsEnabled).Category("Ads");
    d.Field("IsInterstitialAdsEnabled", &MarketingConfigs::IsInterstitialAdsEnabled).Category("Ads");
    d.Field("InterstitialSafeDuration", &MarketingConfigs::InterstitialSafeDuration).Range(0, 86400).Category("Ads");
    d.Field("InterstitialAutoShowAtLevelFinish", &MarketingConfigs::InterstitialAutoShowAtLevelFinish).Category("Ads");
    d.Field("InterstitialFirstLevelToDisplay", &MarketingConfigs::InterstitialFirstLevelToDisplay)
        .Range(0, 100000)
        .Category("Ads");
    d.Field("InterstitialLevelFrequency", &MarketingConfigs::InterstitialLevelFrequency).Range(0, 1000).Category("Ads");
    d.Field("IsRewardedAdsEnabled", &MarketingConfigs::IsRewardedAdsEnabled).Category("Ads");
    d.Field("IsRewardedAdsBypassed", &MarketingConfigs::IsRewardedAdsBypassed).Category("Ads");
    d.Field("BannerDummyFakeLoadDuration", &MarketingConfigs::BannerDummyFakeLoadDuration).Range(0, 600).Category("Ads");
    d.Field("RewardedDummyFakeLoadDuration", &MarketingConfigs::RewardedDummyFakeLoadDuration)
        .Range(0, 600)
        .Category("Ads");
    d.Field("EnableRateUsPopup", &MarketingConfigs::EnableRateUsPopup).Category("Native");
    d.Field("RateUsPopupRequiredLifetimeLevel", &MarketingConfigs::RateUsPopupRequiredLifetimeLevel)
        .Range(0, 100000)
        .Category("Native");
    d.Field("RateUsPopupRequiredSessionLevel", &MarketingConfigs::RateUsPopupRequiredSessionLevel)
        .Range(0, 100000)
        .Category("Native");
    d.Field("EnableVerificationForIAP", &MarketingConfigs::EnableVerificationForIAP).Category("In-app purchase");
    d.Field("MarketingManagerLogLevel", &MarketingConfigs::MarketingManagerLogLevel).Range(0, 8).Category("Log");
    d.Field("UseDummyAdPlatform", &MarketingConfigs::UseDummyAdPlatform).Category("Ads");
}

}  // namespace VantorGames::Marketing

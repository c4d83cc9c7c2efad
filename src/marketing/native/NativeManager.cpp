/*
 * Runs the rate-us prompt as a chain of two asynchronous steps: request a review flow, then launch
 * it with the id that came back. TryShowRateUsPopup guards the entry with a flag for this run and
 * a stored flag for all runs. The stored flag is set only at the end of the chain, so a failure at
 * either step leaves later runs free to ask again.
 */
#include "marketing/native/NativeManager.h"

#include "engine/core/Ref.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/StoreReviewService.h"
#include "marketing/MarketingConfigs.h"
#include "marketing/utilities/SDKLog.h"

namespace VantorGames::Marketing::Native {

using Utilities::SDKLog;

// A key that was never written reads as 0, so a new player counts as not yet prompted.
bool NativeManager::IsRateUsPopupShown() { return engine::PlayerPrefs::GetInt(IsRateUsPopupShownKey, 0) == 1; }

void NativeManager::SetIsRateUsPopupShown(bool isShown) {
    engine::PlayerPrefs::SetInt(IsRateUsPopupShownKey, isShown ? 1 : 0);
}

void NativeManager::OnInitialize() {
    SDKLog::Info("NativeManager initialize started.");
    SDKLog::Info("Rate us popup ever shown status : {}", IsRateUsPopupShown());
    // The service is taken over here once; assigning storeReviewService after initialisation has
    // no effect on the prompt.
    _reviewManager = storeReviewService;
    InitializeCompleted();
    SDKLog::Info("NativeManager initialize done.");
}

void NativeManager::TryShowRateUsPopup() {
    if (!IsInitialized() || !MarketingConfigs() || !MarketingConfigs()->EnableRateUsPopup || IsRateUsPopupShown() ||
        _isRateUsPopupTriedToBeShownInSession) {
        return;
    }
    // Set before the request goes out, so a second call while the answer is pending is refused,
    // and so is one after a failure.
    _isRateUsPopupTriedToBeShownInSession = true;
    SDKLog::Info("Store Review Popup requested.");
    // A missing service takes the same failure path as a failed request: the absent id alone is
    // enough to end there, with -1 serving as the logged code.
    if (!_reviewManager) return ReviewFlow_Requested(-1, std::nullopt);
    // Both steps answer on later frames; the manager may be gone by then.
    _reviewManager->RequestReviewFlow(
        [self = engine::Ref<NativeManager>(this)](int errorCode,
                                                  std::optional<engine::StoreReviewService::ReviewInfo> info) {
            if (NativeManager* manager = self.get()) {
                manager->ReviewFlow_Requested(errorCode, info ? std::optional(info->id) : std::nullopt);
            }
        });
}

void NativeManager::ReviewFlow_Requested(int errorCode, std::optional<std::uint64_t> reviewInfoId) {
    if (errorCode != engine::StoreReviewService::NoError || !reviewInfoId || !_reviewManager) {
        SDKLog::Error("Android show rate us failed : {}!",
                      fmt::format("the review flow request ended with error code {}", errorCode));
        return;
    }
    // The launch needs the id from the request step, so the two calls cannot be swapped or run
    // together.
    _reviewManager->LaunchReviewFlow({*reviewInfoId}, [self = engine::Ref<NativeManager>(this)](int launchError) {
        if (NativeManager* manager = self.get()) manager->ReviewFlow_Launched(launchError);
    });
}

void NativeManager::ReviewFlow_Launched(int errorCode) {
    if (errorCode != engine::StoreReviewService::NoError) {
        SDKLog::Error("Android show rate us failed : {}!",
                      fmt::format("the review flow launch ended with error code {}", errorCode));
        return;
    }
    // Reached only when the launch reports no error; from here on TryShowRateUsPopup returns early
    // in every run.
    SetIsRateUsPopupShown(true);
}

}  // namespace VantorGames::Marketing::Native

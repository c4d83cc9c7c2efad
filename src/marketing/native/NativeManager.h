#pragma once
// Asks the platform's store review service for the rate-us prompt: at most once per run, and
// never again once a prompt has been launched (stored under "IsRateUsPopupShown"). A failed
// attempt is logged and not retried in the same run. Done as soon as it starts.

#include "marketing/ManagerBase.h"

#include <optional>

namespace engine {
class StoreReviewService;
}

namespace VantorGames::Marketing::Native {

class NativeManager : public ManagerBase {
public:
    static constexpr const char* IsRateUsPopupShownKey = "IsRateUsPopupShown";

    // Not owned; set when the scene is assembled. Without one no prompt is ever shown.
    engine::StoreReviewService* storeReviewService = nullptr;

    static bool IsRateUsPopupShown();
    static void SetIsRateUsPopupShown(bool isShown);

    // Called by the marketing manager when a level that meets the rate-us conditions is prepared.
    void TryShowRateUsPopup();

protected:
    void OnInitialize() override;

private:
    void ReviewFlow_Requested(int errorCode, std::optional<std::uint64_t> reviewInfoId);
    void ReviewFlow_Launched(int errorCode);

    bool _isRateUsPopupTriedToBeShownInSession = false;
    engine::StoreReviewService* _reviewManager = nullptr;
};

}  // namespace VantorGames::Marketing::Native

#pragma once
// The one entry point through which the game reports what the player does: level starts and
// ends, soft-currency transactions, popups shown, accepted and rejected, buttons tapped, ads and
// in-app purchases. Each report is logged and handed to every analytics adapter in turn (the
// publisher's, which writes to the engine's analytics service). Reports go out whether or not
// the manager has finished starting, and never fail towards the caller.
//
// The level number sent is the game status's current one unless the caller gives one. Where a
// report adds a parameter ("activity_name", "failure_reason", ...) it goes on the caller's bag
// after the caller's own values; a bag already holding four texts drops it with an error.
//
// Who sends what (origins in quotes):
//   level reports              marketing manager, on the game status's changes
//   Transaction                game manager, on every sourced main-wallet change ("money")
//   Interstitial*/Rewarded*    marketing manager, on the ads manager's events
//   PopupShown/Accepted/Rejected  popup offers ("PopupOffer_" + key, with "IsFromMissed"), the
//                              bonus-money finish stage ("LevelCompleteBonusMoneyOffer")
//   ButtonTapped               offer panels ("PopupOffer_" + key + "_Claim" / "_NoThanks"),
//                              the upgrades panel ("Upgrade_" + the item's class name)
//   InAppPurchase*             in-app purchase manager

#include "marketing/ManagerBase.h"
#include "marketing/Parameters.h"
#include "marketing/analytics/AnalyticsPlatformBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AnalyticsService;
}

namespace VantorGames::Marketing::Analytics {

class AnalyticsManager : public ManagerBase {
public:
    // The publisher SDK's analytics that the adapter reports to; not owned, set when the scene
    // is assembled. Without one the reports are only logged.
    engine::AnalyticsService* analyticsService = nullptr;

    const std::vector<std::unique_ptr<AnalyticsPlatformBase>>& AnalyticsPlatforms() const { return _platforms; }

    void LevelStarted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters);
    void LevelCompleted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters);
    void LevelFailed(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters);
    void Transaction(std::string_view type, std::int64_t amount, std::int64_t finalAmount, std::string_view source);

    void PopupShown(const std::string& origin, Parameters parameters = {});
    void PopupAccepted(const std::string& origin, Parameters parameters = {});
    void PopupRejected(const std::string& origin, Parameters parameters = {});
    void ButtonTapped(const std::string& origin, Parameters parameters = {});

    void InterstitialStarted(const Parameters* parameters = nullptr);
    void InterstitialCompleted(const Parameters* parameters = nullptr);
    void InterstitialFailed(const Parameters* parameters = nullptr);
    void RewardedStarted(const std::string& origin, Parameters parameters = {});
    void RewardedCompleted(const std::string& origin, Parameters parameters = {});
    void RewardedFailed(const std::string& origin, Parameters parameters = {});

    void InAppPurchaseInitializeFailed(const std::string& failureReason, Parameters parameters = {});
    void InAppPurchaseProductBought(const std::string& productID, const std::string& localizedRevenue,
                                    Parameters parameters = {});
    void InAppPurchaseProductRestored(const std::string& productID, Parameters parameters = {});
    void InAppPurchasePaymentFailed(const std::string& productID, const std::string& failureReason,
                                    Parameters parameters = {});

    // The generic channels; `readableLinearLevelIndex` absent sends the current level.
    void SendEvent(std::string_view eventName, std::optional<int> readableLinearLevelIndex,
                   const Parameters* parameters);
    void SendMarketingEvent(std::string_view eventName, std::optional<int> readableLinearLevelIndex,
                            const Parameters* parameters);

protected:
    void OnInitialize() override;

private:
    int CurrentLevel() const;
    void Platform_OnInitializeStatusChanged(ProcessStatus status);

    std::vector<std::unique_ptr<AnalyticsPlatformBase>> _platforms;
};

}  // namespace VantorGames::Marketing::Analytics

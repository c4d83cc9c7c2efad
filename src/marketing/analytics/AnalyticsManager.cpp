/*
 * Turns game happenings into analytics events and hands them to the platforms in _platforms. The
 * named helpers for popups, buttons, ads and purchases only add their parameters and pick an event
 * name; they then go through SendEvent or SendMarketingEvent, which fill in the level, log the
 * request and pass it to each platform. Level and transaction events have platform calls of their
 * own and skip that step. OnInitialize must have run first: while the list is empty, a request is
 * logged but reaches no platform.
 */
#include "marketing/analytics/AnalyticsManager.h"

#include "marketing/GameStatus.h"
#include "marketing/analytics/ZephraGamekitAnalyticsPlatform.h"
#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"

namespace VantorGames::Marketing::Analytics {

using Utilities::MarketingUtilities;
using Utilities::SDKLog;

void AnalyticsManager::OnInitialize() {
    SDKLog::Info("AnalyticsManager initialize started.");
    // Starting from an empty list keeps a repeated initialisation from sending each event twice.
    _platforms.clear();
    _platforms.push_back(std::make_unique<ZephraGamekitAnalyticsPlatform>(analyticsService));
    for (const auto& platform : _platforms) {
        // Subscribed before Initialize, because a platform that finishes within that call would
        // otherwise report Done to nobody and the manager would never complete.
        platform->OnInitializeStatusChanged.Subscribe(
            *this, [this](ProcessStatus status) { Platform_OnInitializeStatusChanged(status); });
        // The configuration has to be set by now, as it is passed on by reference.
        platform->Initialize(*MarketingConfigs());
    }
}

void AnalyticsManager::Platform_OnInitializeStatusChanged(ProcessStatus status) {
    SDKLog::Info("AnalyticsManager initialize status changed as {}.", MarketingUtilities::NameOf(status));
    // The first platform to report Done completes the manager; with more platforms in the list it
    // would not wait for the others. The IsInitialized check keeps a later Done from completing it
    // again, and other statuses are only logged.
    if (status == ProcessStatus::Done && !IsInitialized()) InitializeCompleted();
}

// The level used for events whose caller names none. It is 0 while there is no game status, so a 0
// in the data can mean that the level was unknown.
int AnalyticsManager::CurrentLevel() const {
    const Marketing::GameStatus* status = GameStatus();
    return status ? status->CurrentReadableLevelIndex() : 0;
}

// The level comes from the caller and is not compared with CurrentLevel, so the caller must pass
// the level that the event is about, even if the game status has already moved on. The same holds
// for LevelCompleted and LevelFailed.
void AnalyticsManager::LevelStarted(int readableLinearLevelIndex, const std::string& levelID,
                                    const Parameters* parameters) {
    SDKLog::Info("Send event request for Level Start (Level:{}, LevelID:{}, {})", readableLinearLevelIndex, levelID,
                 MarketingUtilities::ParamsToString(parameters));
    for (const auto& platform : _platforms) platform->LevelStarted(readableLinearLevelIndex, levelID, parameters);
}

void AnalyticsManager::LevelCompleted(int readableLinearLevelIndex, const std::string& levelID,
                                      const Parameters* parameters) {
    SDKLog::Info("Send event request for Level Complete (Level:{}, LevelID:{}, {})", readableLinearLevelIndex, levelID,
                 MarketingUtilities::ParamsToString(parameters));
    for (const auto& platform : _platforms) platform->LevelCompleted(readableLinearLevelIndex, levelID, parameters);
}

void AnalyticsManager::LevelFailed(int readableLinearLevelIndex, const std::string& levelID,
                                   const Parameters* parameters) {
    SDKLog::Info("Send event request for Level Fail (Level:{}, LevelID:{}, {})", readableLinearLevelIndex, levelID,
                 MarketingUtilities::ParamsToString(parameters));
    for (const auto& platform : _platforms) platform->LevelFailed(readableLinearLevelIndex, levelID, parameters);
}

void AnalyticsManager::Transaction(std::string_view type, std::int64_t amount, std::int64_t finalAmount,
                                   std::string_view source) {
    // Read once, so the log and all platforms get the same level. The amounts are passed on as
    // given: finalAmount is neither computed from amount nor checked against it.
    const int level = CurrentLevel();
    SDKLog::Info("Transaction event request (Type:{}, Level:{}, Amount:{}, FinalAmount:{}, Source:{})", type, level,
                 amount, finalAmount, source);
    for (const auto& platform : _platforms) platform->Transaction(type, level, amount, finalAmount, source);
}

void AnalyticsManager::SendEvent(std::string_view eventName, std::optional<int> readableLinearLevelIndex,
                                 const Parameters* parameters) {
    // A level given by the caller wins, even an explicit 0. With 7 passed, 7 is sent; with nullopt
    // and a game status at level 12, 12 is sent; with nullopt and no status, 0.
    const int level = readableLinearLevelIndex.value_or(CurrentLevel());
    SDKLog::Info("Send event request for {} (Level:{}, {})", eventName, level,
                 MarketingUtilities::ParamsToString(parameters));
    for (const auto& platform : _platforms) platform->SendEvent(eventName, level, parameters);
}

// Follows the same level rule as SendEvent but ends in the platforms' separate marketing call. The
// log text is the same for both, so the log alone does not tell which way an event went.
void AnalyticsManager::SendMarketingEvent(std::string_view eventName, std::optional<int> readableLinearLevelIndex,
                                          const Parameters* parameters) {
    const int level = readableLinearLevelIndex.value_or(CurrentLevel());
    SDKLog::Info("Send event request for {} (Level:{}, {})", eventName, level,
                 MarketingUtilities::ParamsToString(parameters));
    for (const auto& platform : _platforms) platform->SendMarketingEvent(eventName, level, parameters);
}

// The parameters are taken by value, so adding the origin leaves the caller's set unchanged. The
// pointer handed on refers to this local copy, which is gone after the return: a platform that
// sends later must copy what it needs during the call. This applies to the other helpers that take
// Parameters by value too.
void AnalyticsManager::PopupShown(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendEvent("popup_shown", std::nullopt, &parameters);
}

void AnalyticsManager::PopupAccepted(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendEvent("popup_accepted", std::nullopt, &parameters);
}

void AnalyticsManager::PopupRejected(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendEvent("popup_rejected", std::nullopt, &parameters);
}

// Goes out as a plain event like the popups, while the ad and purchase helpers below use the
// marketing call.
void AnalyticsManager::ButtonTapped(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendEvent("button_tapped", std::nullopt, &parameters);
}

// The interstitial helpers add no activity_name and pass the caller's pointer straight through, so
// where the ad came from is known only if the caller put it in.
void AnalyticsManager::InterstitialStarted(const Parameters* parameters) {
    SendMarketingEvent("interstitial_started", std::nullopt, parameters);
}

void AnalyticsManager::InterstitialCompleted(const Parameters* parameters) {
    SendMarketingEvent("interstitial_completed", std::nullopt, parameters);
}

void AnalyticsManager::InterstitialFailed(const Parameters* parameters) {
    SendMarketingEvent("interstitial_failed", std::nullopt, parameters);
}

// The event names sent for rewarded ads differ from the method names: a start goes out as
// rw_tapped and a completion as rw_successful. Search the collected data for these strings, and
// keep them stable, or the counts split over two names.
void AnalyticsManager::RewardedStarted(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendMarketingEvent("rw_tapped", std::nullopt, &parameters);
}

void AnalyticsManager::RewardedCompleted(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendMarketingEvent("rw_successful", std::nullopt, &parameters);
}

void AnalyticsManager::RewardedFailed(const std::string& origin, Parameters parameters) {
    parameters.Set("activity_name", origin);
    SendMarketingEvent("rw_failed", std::nullopt, &parameters);
}

// No product is involved yet at this point, so only the reason is added.
void AnalyticsManager::InAppPurchaseInitializeFailed(const std::string& failureReason, Parameters parameters) {
    parameters.Set("failure_reason", failureReason);
    SendMarketingEvent("iap_initialize_failed", std::nullopt, &parameters);
}

void AnalyticsManager::InAppPurchaseProductBought(const std::string& productID, const std::string& localizedRevenue,
                                                  Parameters parameters) {
    // The product ID is sent under both item_name and product_id, as in the restore and failure
    // events below, so the three can be matched on either key. The revenue stays the localized
    // text it came as and is not turned into a number.
    parameters.Set("item_name", productID).Set("product_id", productID).Set("revenue", localizedRevenue);
    SendMarketingEvent("iap_item_purchased", std::nullopt, &parameters);
}

void AnalyticsManager::InAppPurchaseProductRestored(const std::string& productID, Parameters parameters) {
    parameters.Set("item_name", productID).Set("product_id", productID);
    SendMarketingEvent("iap_purchase_restored", std::nullopt, &parameters);
}

void AnalyticsManager::InAppPurchasePaymentFailed(const std::string& productID, const std::string& failureReason,
                                                  Parameters parameters) {
    // Carries the same failure_reason key as iap_initialize_failed; the event name and the product
    // keys tell the two apart.
    parameters.Set("failure_reason", failureReason).Set("item_name", productID).Set("product_id", productID);
    SendMarketingEvent("iap_payment_failed", std::nullopt, &parameters);
}

}  // namespace VantorGames::Marketing::Analytics

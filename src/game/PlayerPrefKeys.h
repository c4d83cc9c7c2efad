#pragma once
// The save-store keys shared across the game, each equal to its own name. Other keys belong to
// their owners: "miniGameTutorialPassed" (gameplay panel), "TotalPlayTime" (game status),
// "TotalWatchedInterstitialCount" and "TotalWatchedRewardedCount" (ads), "IsRateUsPopupShown"
// (native prompts), the gun collection's level key, one key per upgrade item and per popup offer.
//
//   key                            stored as  absent reads as
//   IsVibrationEnabled             int        1 (on)
//   IsSoundEnabled                 int        1 (on)
//   LinearLevelIndex               int        0
//   MainWallet                     float      the wallet's starting amount
//   FullyCompletedLevelCount       int        0
//   PreEndingHighscoreDepthIndex   int        -1 (deleted when a level is completed)
//   MathGateLimitIndex             int        0

class PlayerPrefKeys {
public:
    static constexpr const char* IsVibrationEnabled = "IsVibrationEnabled";
    static constexpr const char* IsSoundEnabled = "IsSoundEnabled";
    static constexpr const char* LinearLevelIndex = "LinearLevelIndex";
    static constexpr const char* MainWallet = "MainWallet";
    static constexpr const char* FullyCompletedLevelCount = "FullyCompletedLevelCount";
    static constexpr const char* PreEndingHighscoreDepthIndex = "PreEndingHighscoreDepthIndex";
    static constexpr const char* MathGateLimitIndex = "MathGateLimitIndex";
};

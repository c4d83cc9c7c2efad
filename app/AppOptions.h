#pragma once
// Command-line flags of volleyrun (GNU style: --name value).

#include "engine/services/LocalStoreService.h"
#include "marketing/ads/DummyAdOutcomes.h"

#include <cstdint>

// Debug builds open the debug options panel unless told otherwise (the build sets this).
#ifndef VR_DEBUG_OPTIONS_DEFAULT
#define VR_DEBUG_OPTIONS_DEFAULT false
#endif
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    // Headless: stop after this many frames (0 = no frame limit).
    std::int64_t frames = 0;
    // Headless: stop after this many finished levels (0 = no level limit).
    int levels = 0;
    bool bot = false;
    // Show the renderer's demo scene instead of the game.
    bool demo = false;
    std::uint64_t seed = 1;
    std::string saveDir;  // empty: the user's data folder
    std::string screenshotFile;
    // Screenshots: also write every K-th frame (0 = the last frame only).
    std::int64_t screenshotEvery = 0;
    bool validateContent = false;
    std::string contentDir;  // empty: the content folder next to the sources or the binary
    int windowWidth = 540;
    int windowHeight = 960;
    std::string remoteConfigFile;  // empty: remote_config.json in the data folder
    std::string analyticsLogFile;  // empty: analytics.jsonl in the data folder
    // What the local stand-ins of the ad network and the store answer.
    VantorGames::Marketing::Ads::DummyAdOutcomes::Fill adFill = VantorGames::Marketing::Ads::DummyAdOutcomes::Fill::Delayed;
    VantorGames::Marketing::Ads::DummyAdOutcomes::Show adShow = VantorGames::Marketing::Ads::DummyAdOutcomes::Show::Ok;
    // Every frame's time step and pointer events written to this file (window or headless).
    std::string recordFile;
    // A recording played back in place of the mouse or the bot.
    std::string replayFile;
    // One CSV row per finished level, beside the JSON lines.
    std::string reportFile;
    // --level-map: the readable number of the level to draw (0: none) and the PNG to write.
    int levelMap = 0;
    std::string outFile;
    // Set by --purchase: the store's answer, and the headless bot buys the no-ads product.
    std::optional<engine::LocalStoreService::Outcome> purchase;
    // The testers' debug options panel; on by default in debug builds.
    bool debugOptions = VR_DEBUG_OPTIONS_DEFAULT;

    // Fills `options`; returns false when the program should exit at once with `exitCode`
    // (after --help, or on a bad flag).
    static bool Parse(int argc, char** argv, AppOptions& options, int& exitCode);
    static std::string HelpText();
};

#pragma once
// Analytics as a local event log: one JSON object per line (JSON Lines), appended to a file and
// flushed at once, so the log is complete up to the last event even if the game is killed, and
// tools (or tests) can read it while the game runs. Every line carries the wall-clock time in
// UTC ("time", ISO 8601 with milliseconds), this run's session id ("session") and the report:
//
//   {"time":"…","session":"…","event":"design","name":"popup_shown","level":3,"parameters":{…}}
//   {"time":"…","session":"…","event":"marketing","name":"rw_successful","level":3,"parameters":{…}}
//   {"time":"…","session":"…","event":"level_started","level":3,"parameters":{…}}      (also
//                                        "level_completed", "level_failed")
//   {"time":"…","session":"…","event":"transaction","type":"money","level":3,"amount":-250,
//    "finalAmount":104,"source":"Shop"}
//
// "parameters" is {"text":{…},"int":{…},"float":{…}} in the order the names were set, with
// "custom" added when there is a custom text; a design or marketing event without parameters
// has null. Texts
// that are not valid UTF-8 are written with replacement characters rather than dropped.
//
// A file that cannot be opened or written logs one warning for the whole run and the game goes
// on without its analytics.

#include "engine/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

class LocalAnalyticsService final : public AnalyticsService {
public:
    // The usual place of the log, inside the data folder.
    static constexpr const char* DefaultFileName = "analytics.jsonl";

    // Appends to `file` (its folder is created when missing).
    explicit LocalAnalyticsService(std::filesystem::path file);

    const std::filesystem::path& Path() const { return _path; }
    // Random, new for every service, so the lines of one run can be told apart.
    const std::string& SessionId() const { return _session; }

    void DesignEvent(std::string_view eventName, int level, const AnalyticsParameters* parameters) override;
    void MarketingEvent(std::string_view eventName, int level, const AnalyticsParameters* parameters) override;
    void LevelStarted(int level, const AnalyticsParameters& parameters) override;
    void LevelCompleted(int level, const AnalyticsParameters& parameters) override;
    void LevelFailed(int level, const AnalyticsParameters& parameters) override;
    void Transaction(std::string_view type, int level, std::int64_t amount, std::int64_t finalAmount,
                     std::string_view source) override;

private:
    // A line with the time, the session and the kind of report, for the caller to complete.
    nlohmann::ordered_json NewLine(std::string_view event) const;
    void LevelEvent(std::string_view event, int level, const AnalyticsParameters& parameters);
    void NamedEvent(std::string_view event, std::string_view eventName, int level, const AnalyticsParameters* parameters);
    void Append(const nlohmann::ordered_json& line);
    void WarnOnce(std::string_view what);

    std::filesystem::path _path;
    std::string _session;
    std::ofstream _out;
    bool _warned = false;
};

}  // namespace engine

/*
 * Checks the analytics service that appends each event to a local file as one line of JSON. The
 * tests send events, read the file back with ReadLines and compare whole lines. The time and
 * session fields differ from run to run, so they are checked on their own and removed before the
 * comparison. A log that cannot be written must cost one warning and nothing more.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/reflect/LogCapture.h"
#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsParameters;
using engine::LocalAnalyticsService;
using engine::LogSeverity;
using engine::testing::LogCapture;
using nlohmann::ordered_json;

// Every line of the file, parsed; a line that is not JSON fails the test.
std::vector<ordered_json> ReadLines(const std::filesystem::path& path) {
    std::vector<ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a bad line yields a discarded value instead of throwing. It is
        // still added, so the number of results matches the number of lines in the file.
        ordered_json parsed = ordered_json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        lines.push_back(parsed);
    }
    return lines;
}

TEST(LocalAnalyticsServiceTest, WritesOneFlushedJsonLinePerEvent) {
    TempFolder temp;
    // The folder is new and has no "logs" inside, so the service has to create the parent folder
    // itself.
    const auto file = temp.Path() / "logs" / LocalAnalyticsService::DefaultFileName;
    LocalAnalyticsService analytics(file);

    AnalyticsParameters popup;
    popup.texts = {{"IsFromMissed", "False"}, {"activity_name", "PopupOffer_NoAdsOffer"}};
    popup.integers = {{"count", 3}};
    popup.floats = {{"ratio", 0.5}};
    popup.customData = "extra";
    AnalyticsParameters level;
    level.texts = {{"level_id", "12"}};

    struct Case {
        const char* name;
        std::function<void()> send;
        ordered_json expected;  // the line without "time" and "session"
    };
    // A null parameters pointer is written as null, while an empty parameter set keeps its three
    // empty groups, and "custom" appears only when it was set. The last row sends the byte ff,
    // which is not valid UTF-8 and must come back as the replacement character, bytes ef bf bd.
    // ordered_json also compares key order, so these rows fix the order of the fields.
    const Case cases[] = {
        {"design event", [&] { analytics.DesignEvent("popup_rejected", 3, &popup); },
         ordered_json::parse(R"({"event":"design","name":"popup_rejected","level":3,"parameters":{
             "text":{"IsFromMissed":"False","activity_name":"PopupOffer_NoAdsOffer"},"int":{"count":3},
             "float":{"ratio":0.5},"custom":"extra"}})")},
        {"design event without parameters", [&] { analytics.DesignEvent("button_tapped", 1, nullptr); },
         ordered_json::parse(R"({"event":"design","name":"button_tapped","level":1,"parameters":null})")},
        {"marketing event", [&] { analytics.MarketingEvent("rw_successful", 2, &level); },
         ordered_json::parse(R"({"event":"marketing","name":"rw_successful","level":2,
             "parameters":{"text":{"level_id":"12"},"int":{},"float":{}}})")},
        {"level started", [&] { analytics.LevelStarted(4, level); },
         ordered_json::parse(R"({"event":"level_started","level":4,
             "parameters":{"text":{"level_id":"12"},"int":{},"float":{}}})")},
        {"level completed", [&] { analytics.LevelCompleted(4, level); },
         ordered_json::parse(R"({"event":"level_completed","level":4,
             "parameters":{"text":{"level_id":"12"},"int":{},"float":{}}})")},
        {"level failed", [&] { analytics.LevelFailed(4, {}); },
         ordered_json::parse(R"({"event":"level_failed","level":4,"parameters":{"text":{},"int":{},"float":{}}})")},
        {"transaction", [&] { analytics.Transaction("money", 4, -250, 104, "Upgrade_PowerUpgradeItem"); },
         ordered_json::parse(R"({"event":"transaction","type":"money","level":4,"amount":-250,"finalAmount":104,
             "source":"Upgrade_PowerUpgradeItem"})")},
        {"text that is not UTF-8", [&] { analytics.DesignEvent("bad\xff", 1, nullptr); },
         ordered_json::parse("{\"event\":\"design\",\"name\":\"bad\xef\xbf\xbd\",\"level\":1,\"parameters\":null}")},
    };
    const std::regex utcTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        ++sent;
        // Read back while the service is alive: each event must already be on disk.
        std::vector<ordered_json> lines = ReadLines(file);
        // Must stop the test on a mismatch, since back() on an empty vector is undefined.
        ASSERT_EQ(lines.size(), sent);
        ordered_json line = lines.back();
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utcTime)) << line["time"];
        EXPECT_EQ(line["session"], analytics.SessionId());
        line.erase("time");
        line.erase("session");
        EXPECT_EQ(line, c.expected);
    }
}

TEST(LocalAnalyticsServiceTest, ALaterRunAppendsUnderItsOwnSession) {
    TempFolder temp;
    const auto file = temp.Path() / "analytics.jsonl";
    std::string firstSession;
    {
        // This service is destroyed before the second one opens the same file, as in two runs of
        // the game one after the other.
        LocalAnalyticsService first(file);
        firstSession = first.SessionId();
        first.DesignEvent("a", 1, nullptr);
    }
    LocalAnalyticsService second(file);
    second.DesignEvent("b", 1, nullptr);
    const std::vector<ordered_json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["session"], firstSession);
    EXPECT_EQ(lines[1]["session"], second.SessionId());
    EXPECT_NE(firstSession, second.SessionId());
}

TEST(LocalAnalyticsServiceTest, AnUnwritableLogWarnsOnceAndTheGameGoesOn) {
    TempFolder temp;
    std::ofstream(temp.Path() / "plain-file") << "x";
    // Two ways to fail: the path is itself a folder, or its parent is an ordinary file, so no
    // folder can be made there.
    const std::filesystem::path places[] = {temp.Path(), temp.Path() / "plain-file" / "analytics.jsonl"};
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        // Capturing starts before the service is built, so a warning counts whether it comes from
        // opening or from writing. Three events must still add up to one.
        LogCapture log;
        LocalAnalyticsService analytics(place);
        analytics.DesignEvent("a", 1, nullptr);
        analytics.Transaction("money", 1, 5, 10, "x");
        analytics.LevelStarted(1, {});
        EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    }
}

}  // namespace

/*
 * Checks the remote config service that reads its values from a local JSON file. Each typed lookup
 * returns the file's value if it converts exactly enough for that type, and otherwise the caller's
 * default. A missing key gives the default silently, while a value that is there but unusable also
 * logs a warning, once per key. A file that cannot be accepted as a whole leaves the service
 * empty, so each lookup falls back to its default.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include "engine/reflect/LogCapture.h"
#include "engine/save/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using engine::LocalRemoteConfigService;
using engine::LogSeverity;
using engine::RemoteConfigService;
using engine::testing::LogCapture;

// The unnamed stream is closed at the end of the statement, so the text is on disk before a
// service opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

template <typename T>
std::string Text(T value) {
    // Turns each result into text so that one table can hold all types. fmt prints the shortest
    // form that reads back the same, so a float 2 becomes "2" and 1e300 becomes "1e+300".
    return fmt::format("{}", value);
}

TEST(LocalRemoteConfigServiceTest, LookupsGiveRemoteValuesOrTheDefaultWithAWarning) {
    TempFolder temp;
    const auto file = temp.Path() / LocalRemoteConfigService::DefaultFileName;
    WriteFile(file, R"({
        "flag": true, "flagText": "TRUE", "flagNumber": 1,
        "count": 42, "countText": "17", "countWhole": 3.0, "countFraction": 3.5, "countTextJunk": "17 coins",
        "huge": 3000000000, "hugest": 18446744073709551615, "nothing": null,
        "ratio": 0.25, "ratioWhole": 2, "ratioText": "1.5", "far": 1e300, "ratioWord": "fast", "ratioInf": "inf",
        "prices": "20_30_40", "single": 20, "object": {"a": 1}, "list": [1, 2]
    })");
    LocalRemoteConfigService remote(file);
    // Counts each top-level key, including the null and the values no lookup here can use.
    EXPECT_EQ(remote.Count(), 21u);

    using Lookup = std::function<std::string(const RemoteConfigService&)>;
    struct Case {
        const char* name;
        Lookup lookup;
        std::string expected;
        bool warns;
    };
    // One maker per lookup, so the table below can mix the kinds.
    auto b = [](const char* key, bool v) {
        // Captures by copy, because the maker's parameters are gone by the time the table runs the
        // lookup.
        return [=](const RemoteConfigService& r) { return Text(r.GetBool(key, v)); };
    };
    auto i = [](const char* key, int v) {
        return [=](const RemoteConfigService& r) { return Text(r.GetInt(key, v)); };
    };
    auto l = [](const char* key, std::int64_t v) {
        return [=](const RemoteConfigService& r) { return Text(r.GetLong(key, v)); };
    };
    auto f = [](const char* key, float v) {
        return [=](const RemoteConfigService& r) { return Text(r.GetFloat(key, v)); };
    };
    auto d = [](const char* key, double v) {
        return [=](const RemoteConfigService& r) { return Text(r.GetDouble(key, v)); };
    };
    auto s = [](const char* key, const char* v) {
        return [=](const RemoteConfigService& r) { return r.GetString(key, v); };
    };
    // The limits depend on the type asked for. 3000000000 is above the int maximum of 2147483647
    // but fits in 64 bits, 18446744073709551615 is too large even for a signed 64-bit value, and
    // 1e300 fits a double but not a float. A whole 3.0 passes as an int, while 3.5 is refused
    // rather than rounded. All rows share one service that warns once per bad key, so each warning
    // row needs a key of its own.
    const Case cases[] = {
        {"missing bool", b("absent", true), "true", false},
        {"bool", b("flag", false), "true", false},
        {"bool as text, any case", b("flagText", false), "true", false},
        {"number is no bool", b("flagNumber", false), "false", true},
        {"missing int", i("absent", 7), "7", false},
        {"int", i("count", 0), "42", false},
        {"int as text", i("countText", 0), "17", false},
        {"whole float as int", i("countWhole", 0), "3", false},
        {"fraction is no int", i("countFraction", 5), "5", true},
        {"text with more than the number", i("countTextJunk", 5), "5", true},
        {"int out of range", i("huge", 5), "5", true},
        {"null", i("nothing", 5), "5", true},
        {"long", l("huge", 0), "3000000000", false},
        {"long out of range", l("hugest", 9), "9", true},
        {"float", f("ratio", 1), "0.25", false},
        {"float from an integer", f("ratioWhole", 1), "2", false},
        {"float as text", f("ratioText", 1), "1.5", false},
        {"float out of range", f("far", 1), "1", true},
        {"word is no float", f("ratioWord", 1), "1", true},
        {"infinity is no float", f("ratioInf", 1), "1", true},
        {"double", d("far", 1), "1e+300", false},
        {"array text", s("prices", "1_2"), "20_30_40", false},
        {"bare number as text", s("single", ""), "20", false},
        {"object is no text", s("object", "x"), "x", true},
        {"list is no text", s("list", "x"), "x", true},
        {"missing text", s("absent", "x"), "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(c.lookup(remote), c.expected);
        EXPECT_EQ(log.Count(LogSeverity::Warning), c.warns ? 1u : 0u);
    }
}

// A setting shared by many objects (every sound's random-pitch switch) is looked up once per
// object: a bad value there is still one warning.
TEST(LocalRemoteConfigServiceTest, AnUnusableValueWarnsOnceAndEveryKeyIsListed) {
    TempFolder temp;
    const auto file = temp.Path() / LocalRemoteConfigService::DefaultFileName;
    WriteFile(file, R"({"EnableRandomPitch": "sometimes", "Volume": 0.5})");
    LocalRemoteConfigService remote(file);
    LogCapture log;
    // Each of the five lookups must return the default, though only the first one warns.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(remote.GetBool("EnableRandomPitch", false));
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_EQ(remote.Keys(), (std::vector<std::string>{"EnableRandomPitch", "Volume"}));
}

TEST(LocalRemoteConfigServiceTest, AMissingOrBrokenFileGivesNoValues) {
    // Looked up, a value this deep was written out whole in the warning, recursing once a level.
    const std::string deep = R"({"count": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        bool warns;
    };
    // Having no file is normal and is logged without a warning. Any fault in the content rejects
    // the whole file: with "count" given twice the lookup returns the default 4, not 1 or 2. 1e309
    // is above the largest double, about 1.8e308.
    const Case cases[] = {
        {"no file", nullptr, false},
        {"not JSON", "{ \"count\": ", true},
        {"empty", "", true},
        {"not an object", "[1, 2, 3]", true},
        {"a number beyond a double", R"({"count": 1e309})", true},
        {"a key given twice", R"({"count": 1, "count": 2})", true},
        {"nested deeper than anything reads", deep.c_str(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const auto file = temp.Path() / "remote_config.json";
        if (c.content) WriteFile(file, c.content);
        // Must exist before the service is built, so that a warning given while loading is
        // counted. The lookup afterwards adds none, because the key is then simply missing.
        LogCapture log;
        LocalRemoteConfigService remote(file);
        EXPECT_EQ(remote.Count(), 0u);
        EXPECT_EQ(remote.GetInt("count", 4), 4);
        EXPECT_EQ(log.Count(LogSeverity::Warning), c.warns ? 1u : 0u);
        if (!c.warns) {
            EXPECT_TRUE(log.Contains("no file"));
        }
    }
}

}  // namespace

/*
 * Checks how JSON is read into C++ structs and written back. Each struct lists its fields in
 * Describe, and LoadFromJson uses that list to match keys, check types and ranges and fill in the
 * values. What fails is reported as a ContentError naming the source, then either line and column
 * for broken syntax or a path such as /roads/0/name for a wrong value. The small types below exist
 * to cover the supported kinds of field, and the tests move from refused input to loading,
 * overlaying, saving, files, setters and free JSON.
 */
#include "engine/content/JsonLoading.h"

#include "CaseName.h"
#include "engine/content/ContentError.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeDescriptor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Tier { None = 0, Common = 1, Rare = 2 };
// An enum cannot have a static Describe member as the structs do, so a free function in its
// namespace does this job. Content may give the name or the number, and saving writes the name.
void DescribeEnum(engine::EnumDescriptor<Tier>& d) {
    d.Value("None", Tier::None).Value("Common", Tier::Common).Value("Rare", Tier::Rare);
}

struct Spawn {
    float distance = 0;
    float offset = 0;
    // The order of fields here is also the order in which error messages list the known keys, so
    // moving or renaming a field in these structs changes the expected texts below.
    static void Describe(engine::TypeDescriptor<Spawn>& d) {
        d.Field("distance", &Spawn::distance);
        d.Field("offset", &Spawn::offset).Range(-1, 1);
    }
};

// Only name has to be present. The other fields keep the defaults given here when their key is
// absent, which the tests rely on for width.
struct Road {
    std::string name;
    std::vector<glm::vec3> points;
    float width = 4;
    Tier tier = Tier::Common;
    engine::Color color{0.5f, 0.5f, 0.5f};
    // The glm constructor takes w first, so this is the unrotated state. In JSON the order is x,
    // y, z, w.
    glm::quat rotation{1, 0, 0, 0};
    std::optional<Spawn> boss;
    std::vector<Spawn> spawns;
    static void Describe(engine::TypeDescriptor<Road>& d) {
        d.Field("name", &Road::name).Required();
        d.Field("points", &Road::points);
        d.Field("width", &Road::width);
        d.Field("tier", &Road::tier);
        d.Field("color", &Road::color);
        d.Field("rotation", &Road::rotation);
        d.Field("boss", &Road::boss);
        d.Field("spawns", &Road::spawns);
    }
};

// The root type of most tests. Its defaults differ from plain zeros where a test must see whether
// a value was replaced or left alone.
struct Level {
    int index = 0;
    bool hasBoss = false;
    std::int64_t seed = 7;
    double length = 0;
    glm::vec2 size{1, 1};
    glm::vec4 tint{0};
    // Not empty by default, so loading an empty list proves that the old entries are dropped.
    std::vector<int> depths{2, 4};
    std::vector<Road> roads;
    engine::Ref<engine::GameObject> marker;
    static void Describe(engine::TypeDescriptor<Level>& d) {
        d.Field("index", &Level::index).Range(0, 99);
        d.Field("hasBoss", &Level::hasBoss);
        d.Field("seed", &Level::seed);
        d.Field("length", &Level::length);
        d.Field("size", &Level::size);
        d.Field("tint", &Level::tint);
        d.Field("depths", &Level::depths);
        d.Field("roads", &Level::roads);
        d.Field("marker", &Level::marker);
    }
};

// Only a label for messages; no file of this name is opened.
const std::string Source = "content/levels/level_03.json";

// Gives the error text, or "(loaded)" when all went well. The source name is passed twice because
// syntax errors come from Parse and wrong values from LoadFromJson. An exception of another type
// is not caught and fails the test.
std::string LoadError(const std::string& text) {
    try {
        Level level;
        engine::LoadFromJson(level, engine::JsonFile::Parse(text, Source), Source);
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return "(loaded)";
}

struct MalformedCase {
    const char* what;
    const char* json;
    const char* message;  // after "content/levels/level_03.json: "
};

class MalformedContentTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedContentTest, NamesTheFileAndThePath) {
    // Compares the whole message, so a change to its wording must be made in the table below as
    // well.
    EXPECT_EQ(LoadError(GetParam().json), Source + ": " + GetParam().message);
}

// Paths follow JSON Pointer: list entries count from 0, and in a key ~ becomes ~0 and / becomes
// ~1, so a/b~c reads a~1b~0c. The number limits are those of the C++ type: 3000000000 is above the
// int maximum of 2147483647, and 1e40 is above the float maximum of about 3.4e38. The first text
// of a case becomes its test name, and gtest wants those names to be distinct.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedContentTest,
    ::testing::Values(
        MalformedCase{"not an object", "[1, 2]", "/: expected an object"},
        MalformedCase{"unknown key", R"({"roads": [{"name": "a", "colour": "#ff0000"}]})",
                      "/roads/0/colour: unknown key; the known keys are name, points, width, tier, color, rotation, "
                      "boss, spawns"},
        MalformedCase{"escaped key", R"({"a/b~c": 1})",
                      "/a~1b~0c: unknown key; the known keys are index, hasBoss, seed, length, size, tint, depths, "
                      "roads, marker"},
        MalformedCase{"text for a number", R"({"index": "3"})", "/index: expected a whole number"},
        MalformedCase{"fraction for a whole number", R"({"index": 2.5})", "/index: expected a whole number"},
        MalformedCase{"too big for int", R"({"index": 3000000000})",
                      "/index: 3000000000 does not fit a 32-bit whole number"},
        MalformedCase{"out of range", R"({"index": 120})", "/index: 120 is outside the range 0 to 99"},
        MalformedCase{"out of range in a nested list", R"({"roads": [{"name": "a", "spawns": [{}, {"offset": 1.5}]}]})",
                      "/roads/0/spawns/1/offset: 1.5 is outside the range -1 to 1"},
        MalformedCase{"string for bool", R"({"hasBoss": "true"})", "/hasBoss: expected true or false"},
        MalformedCase{"number for text", R"({"roads": [{"name": 5}]})", "/roads/0/name: expected a string"},
        MalformedCase{"missing required", R"({"roads": [{"name": "a"}, {"width": 2}]})",
                      "/roads/1/name: missing required value"},
        MalformedCase{"object for list", R"({"depths": {"0": 2}})", "/depths: expected an array"},
        MalformedCase{"number for object", R"({"roads": [7]})", "/roads/0: expected an object"},
        MalformedCase{"wrong array length",
                      R"({"roads": [{"name": "a"}, {"name": "b"}, {"name": "c", "points": [[0, 0, 0], [1, 2]]}]})",
                      "/roads/2/points/1: expected an array of 3 numbers"},
        MalformedCase{"text in a vector", R"({"size": [1, "2"]})", "/size: expected an array of 2 numbers"},
        MalformedCase{"float overflow", R"({"roads": [{"name": "a", "width": 1e40}]})",
                      "/roads/0/width: 1e+40 is too large"},
        MalformedCase{"bad enum name", R"({"roads": [{"name": "a", "tier": "Mythic"}]})",
                      "/roads/0/tier: unknown value \"Mythic\"; expected one of None, Common, Rare"},
        MalformedCase{"bad enum number", R"({"roads": [{"name": "a", "tier": 9}]})",
                      "/roads/0/tier: unknown value 9; expected one of None, Common, Rare"},
        MalformedCase{"enum as object", R"({"roads": [{"name": "a", "tier": {}}]})",
                      "/roads/0/tier: expected one of None, Common, Rare (or its number)"},
        MalformedCase{"bad colour text", R"({"roads": [{"name": "a", "color": "#12345"}]})",
                      "/roads/0/color: expected a colour: an array of 3 or 4 numbers, or \"#RRGGBB\" or \"#RRGGBBAA\""},
        MalformedCase{"bad colour length", R"({"roads": [{"name": "a", "color": [1, 1]}]})",
                      "/roads/0/color: expected a colour: an array of 3 or 4 numbers, or \"#RRGGBB\" or \"#RRGGBBAA\""},
        MalformedCase{"zero quaternion", R"({"roads": [{"name": "a", "rotation": [0, 0, 0, 0]}]})",
                      "/roads/0/rotation: a rotation quaternion cannot have zero length"},
        MalformedCase{"quaternion of 2", R"({"roads": [{"name": "a", "rotation": [0, 0]}]})",
                      "/roads/0/rotation: expected an array of 3 numbers (Euler angles in degrees) or 4 (a quaternion "
                      "x, y, z, w)"},
        MalformedCase{"reference outside a template", R"({"marker": "Body/Gun"})",
                      "/marker: object references can only be written in templates"},
        MalformedCase{"reference of the wrong type", R"({"marker": 3})",
                      "/marker: expected the path of an object of this template, or null"}),
                         ::test::NamedBy<MalformedCase>([](const MalformedCase& c) { return c.what; }));

TEST(JsonLoadingTest, MalformedJsonNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* position;
    };
    // Lines and columns count from 1 and point at the end of the token that does not fit. In the
    // first text that is the brace in column 13, in the second the closing quote of "seed" in
    // column 8. Text that stops too soon is reported at its end.
    for (const Case& c : {Case{R"({"index": 3,})", ":1:13: "}, Case{"{\n  \"index\": 3\n  \"seed\": 2\n}", ":3:8: "},
                          Case{"", ":1:1: "}, Case{"{\"roads\": [\n\n", ":3:1: "}}) {
        const std::string message = LoadError(c.text);
        EXPECT_THAT(message, ::testing::StartsWith(Source + c.position + "malformed JSON: ")) << c.text;
    }
    EXPECT_THAT(LoadError(R"({"index": 3,})"), ::testing::HasSubstr("unexpected '}'"));
}

// What the JSON library would take but nothing should: a number beyond a double, a key given
// twice (which value was meant?) and nesting deep enough to exhaust the stack of whoever walks it.
TEST(JsonLoadingTest, RefusesHugeNumbersDuplicateKeysAndDeepNesting) {
    // Puts depth copies of open before inner and as many of close after it: a depth of 2 with [
    // and ] gives [[]].
    const auto nested = [](std::size_t depth, const std::string& open, const std::string& inner,
                           const std::string& close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        text += inner;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        const char* what;
        std::string json;
        std::string message;  // the start of it, after the file name
    };
    // Numbers are refused where they begin: 1e309, above the double maximum of about 1.8e308,
    // starts in column 12. For the deep array the inner call only repeats "0/" 127 times, and one
    // more 0 makes 128 indices. The outermost array has the path / and is level 1, so 128 indices
    // lead to level 129, the first one too deep.
    const Case cases[] = {
        {"a number beyond a double", R"({"length": 1e309})", ":1:12: 1e309 is too large for a number"},
        {"a negative one", "{\n  \"length\": -2e400}", ":2:13: -2e400 is too large for a number"},
        {"a key given twice", R"({"index": 1, "index": 2})", ": /index: duplicate key"},
        {"a nested key given twice", R"({"roads": [{"name": "a"}, {"name": "b", "width": 1, "width": 2}]})",
         ": /roads/1/width: duplicate key"},
        {"an escaped key given twice", R"({"a/b": 1, "a/b": 2})", ": /a~1b: duplicate key"},
        {"a deep array", nested(100000, "[", "", "]"), ": /" + nested(127, "", "", "0/") + "0: nested deeper than 128 levels"},
        {"deep objects", R"({"roads": )" + nested(20000, R"([{"spawns": )", "[]", "}]") + "}",
         ": /roads/0/spawns/0/spawns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the start is compared, because the rest of a syntax message or a very long path
        // adds nothing.
        EXPECT_THAT(LoadError(c.json), ::testing::StartsWith(Source + c.message));
    }
    // Up to the limit is fine: a key may repeat in different objects, and 128 levels load.
    EXPECT_EQ(LoadError(R"({"roads": [{"name": "a"}, {"name": "b"}]})"), "(loaded)");
    // Only parsed, not loaded, since a Level has to be an object and would refuse an array for
    // that reason.
    EXPECT_NO_THROW(engine::JsonFile::Parse(nested(128, "[", "", "]"), Source));
    // Each round adds an object and an array, so mixed nesting counts towards the same limit.
    EXPECT_THAT(LoadError(nested(20000, R"({"roads": [)", "", "]}")), ::testing::HasSubstr("nested deeper than 128 levels"));
}

TEST(JsonLoadingTest, CommentsAreAllowed) {
    // Standard JSON has no comments, so both the line and the block form need the parser to let
    // them through.
    EXPECT_EQ(LoadError("// level three\n{ /* the first */ \"index\": 3 }"), "(loaded)");
}

TEST(JsonLoadingTest, ReadsNestedStructsListsAndEveryKind) {
    // The two roads write the same kinds of value in different ways: tier as name and number,
    // color as text and list, rotation as three angles and as a quaternion, boss as object and
    // null.
    const char* text = R"({
        "index": 3, "hasBoss": true, "seed": 9000000000, "length": 0.25,
        "size": [2, 3], "tint": [0.1, 0.2, 0.3, 0.4], "depths": [],
        "roads": [
            {"name": "start", "points": [[0, 0, 0], [0, 0, 10]], "tier": "Rare", "color": "#FF000080",
             "rotation": [0, 90, 0], "boss": {"distance": 5}, "spawns": [{"distance": 1, "offset": -0.5}]},
            {"name": "end", "tier": 0, "color": [0, 1, 0], "rotation": [0, 0, 0, 2], "boss": null}
        ]
    })";
    Level level;
    engine::LoadFromJson(level, engine::JsonFile::Parse(text, Source), Source);
    EXPECT_EQ(level.index, 3);
    EXPECT_TRUE(level.hasBoss);
    // Nine billion does not fit 32 bits, so this shows that the full 64-bit value arrives.
    EXPECT_EQ(level.seed, 9000000000LL);
    EXPECT_EQ(level.length, 0.25);
    EXPECT_EQ(level.size, glm::vec2(2, 3));
    EXPECT_EQ(level.tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(level.depths.empty());
    ASSERT_EQ(level.roads.size(), 2u);

    const Road& start = level.roads[0];
    EXPECT_EQ(start.name, "start");
    EXPECT_EQ(start.points, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}}));
    EXPECT_EQ(start.width, 4);  // absent: the default stays
    EXPECT_EQ(start.tier, Tier::Rare);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.5. A list of three numbers, as
    // in the second road, gets alpha 1.
    EXPECT_EQ(start.color, engine::Color(1, 0, 0, 128 / 255.0f));
    const glm::quat expected = engine::Transform::EulerToQuat({0, 90, 0});
    // The dot product of two unit quaternions is 1 when they are equal, so this allows for small
    // rounding differences.
    EXPECT_NEAR(glm::dot(start.rotation, expected), 1.0f, 1e-6f);
    ASSERT_TRUE(start.boss.has_value());
    EXPECT_EQ(start.boss->distance, 5);
    ASSERT_EQ(start.spawns.size(), 1u);
    EXPECT_EQ(start.spawns[0].offset, -0.5f);

    const Road& end = level.roads[1];
    EXPECT_EQ(end.tier, Tier::None);
    EXPECT_EQ(end.color, engine::Color(0, 1, 0, 1));
    // The text gives w = 2, and scaling to length 1 makes it 1. This is also why a quaternion of
    // length zero has to be refused.
    EXPECT_EQ(end.rotation, glm::quat(1, 0, 0, 0));  // normalised
    EXPECT_FALSE(end.boss.has_value());
}

TEST(JsonLoadingTest, OverlaysOntoExistingValues) {
    Level level;
    level.seed = 11;
    level.depths = {1, 2, 3};
    // The only key is index, so seed and the list must keep what was set above, and not fall back
    // to the defaults of the struct.
    engine::LoadFromJson(level, nlohmann::json::parse(R"({"index": 4})"), "test");
    EXPECT_EQ(level.index, 4);
    EXPECT_EQ(level.seed, 11);
    EXPECT_EQ(level.depths, (std::vector<int>{1, 2, 3}));
}

TEST(JsonLoadingTest, SavedJsonLoadsBackToTheSameValues) {
    Level level;
    level.index = 5;
    level.seed = -3;
    level.length = 1.0 / 3.0;
    level.size = {0.1f, 7};
    // Designated initialisers have to follow the order in which Road declares its members.
    level.roads.push_back({.name = "a",
                           .points = {{1, 2, 3}},
                           .width = 2.5f,
                           .tier = Tier::Rare,
                           .color = {0.2f, 0.4f, 0.6f, 0.8f},
                           .rotation = engine::Transform::EulerToQuat({10, 20, 30}),
                           .boss = Spawn{3, 0.5f},
                           .spawns = {{1, 0}}});
    const nlohmann::json saved = engine::SaveToJson(level);
    // A float is written with the few digits that identify it. Widened to double first, 0.1f would
    // appear as 0.10000000149011612. A whole number keeps its .0.
    EXPECT_EQ(saved["size"].dump(), "[0.1,7.0]");
    EXPECT_EQ(saved["roads"][0]["tier"], "Rare");
    EXPECT_TRUE(saved["marker"].is_null());

    Level loaded;
    engine::LoadFromJson(loaded, saved, "saved");
    // Saving the loaded copy once more compares all described fields at once, without an equality
    // operator on Level.
    EXPECT_EQ(engine::SaveToJson(loaded), saved);
    // Exact comparison on purpose: one third, the rotation and the colour must come back without
    // any loss.
    EXPECT_EQ(loaded.length, level.length);
    EXPECT_EQ(loaded.roads[0].rotation, level.roads[0].rotation);
    EXPECT_EQ(loaded.roads[0].color, level.roads[0].color);
}

TEST(JsonLoadingTest, LoadsFilesAndNamesMissingOnes) {
    const auto folder = std::filesystem::path(VR_BINARY_DIR) / "test_content_json";
    std::filesystem::create_directories(folder);
    const auto file = folder / "level.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next line reads it. Opening it this way also replaces what an earlier run left behind.
    std::ofstream(file) << R"({"index": 8, "roads": [{"name": "x"}]})";
    const Level level = engine::LoadJsonFile<Level>(file);
    EXPECT_EQ(level.index, 8);
    EXPECT_EQ(level.roads.at(0).name, "x");

    std::ofstream(file) << R"({"index": true})";
    try {
        engine::LoadJsonFile<Level>(file);
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
        // The path appears with forward slashes on all platforms, hence generic_string.
        EXPECT_EQ(std::string(error.what()), file.generic_string() + ": /index: expected a whole number");
    }

    const auto missing = folder / "missing.json";
    try {
        engine::LoadJsonFile<Level>(missing);
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
        // There is no path to a value here, since nothing could be read.
        EXPECT_EQ(std::string(error.what()), missing.generic_string() + ": cannot open the file");
    }
}

// Values behind a setter: the setter sees every loaded value and may refuse one.
class Badge {
public:
    const std::string& Shape() const { return _shape; }
    // Returning false leaves the old shape in place, and the loader turns it into a ContentError
    // that quotes the refused value.
    bool SetShape(const std::string& shape) {
        if (shape != "round" && shape != "square") return false;
        _shape = shape;
        return true;
    }
    Tier Rank() const { return _rank; }
    // Returns nothing and so cannot refuse. The counter lets a test see how often the loader calls
    // it.
    void SetRank(Tier rank) {
        _rank = rank;
        ++rankWrites;
    }
    int rankWrites = 0;
    static void Describe(engine::TypeDescriptor<Badge>& d) {
        // One setter returns bool and the other void, so both forms that Property accepts are
        // covered.
        d.Property("shape", &Badge::Shape, &Badge::SetShape);
        d.Property("rank", &Badge::Rank, &Badge::SetRank);
    }

private:
    std::string _shape = "round";
    Tier _rank = Tier::None;
};

TEST(JsonLoadingTest, PropertiesLoadThroughTheirSetterAndSaveThroughTheirGetter) {
    Badge badge;
    engine::LoadFromJson(badge, nlohmann::json::parse(R"({"shape": "square", "rank": "Rare"})"), "badge");
    EXPECT_EQ(badge.Shape(), "square");
    EXPECT_EQ(badge.Rank(), Tier::Rare);
    // The rank must go through the setter exactly once, not be written to the member directly or
    // set twice.
    EXPECT_EQ(badge.rankWrites, 1);
    EXPECT_EQ(engine::SaveToJson(badge), nlohmann::json::parse(R"({"shape": "square", "rank": "Rare"})"));

    // Each text is loaded into a fresh Badge, so no value from an earlier case can play a part.
    const auto error = [](const char* text) {
        try {
            Badge fresh;
            engine::LoadFromJson(fresh, nlohmann::json::parse(text), "badge");
        } catch (const engine::ContentError& e) {
            return std::string(e.what());
        }
        return std::string("(loaded)");
    };
    // Here the setter itself says no. In the cases below the value has the wrong name or type, or
    // the key is not known at all.
    EXPECT_EQ(error(R"({"shape": "star"})"), "badge: /shape: \"star\" is not one of the values this field takes");
    EXPECT_EQ(error(R"({"rank": "Mythic"})"), "badge: /rank: unknown value \"Mythic\"; expected one of None, Common, Rare");
    EXPECT_EQ(error(R"({"shape": 3})"), "badge: /shape: expected a string");
    EXPECT_EQ(error(R"({"size": 3})"), "badge: /size: unknown key; the known keys are shape, rank");
}

// Free JSON kept as it was authored, such as a template component's fields.
struct Note {
    // Starts as an empty object, because a default nlohmann::json would be null.
    nlohmann::json fields = nlohmann::json::object();
    std::vector<nlohmann::json> extras;
    static void Describe(engine::TypeDescriptor<Note>& d) {
        d.Field("fields", &Note::fields);
        d.Field("extras", &Note::extras);
    }
};

TEST(JsonLoadingTest, JsonValuesAreTakenFromAGivenUpDocumentAndCopiedFromAKeptOne) {
    const auto text = R"({"fields": {"speed": 90, "path": ["a", {"b": null}]}, "extras": [{"x": 1}, "y"]})";
    const nlohmann::json kept = nlohmann::json::parse(text);
    Note copied;
    // kept is a const named object, so its values have to be copied, and the next check shows it
    // unchanged.
    engine::LoadFromJson(copied, kept, "note");
    EXPECT_EQ(kept, nlohmann::json::parse(text));

    Note taken;
    // The parsed document is a temporary that nobody reads afterwards, so its values may be moved
    // out.
    engine::LoadFromJson(taken, nlohmann::json::parse(text), "note");
    for (const Note* note : {&copied, &taken}) {
        EXPECT_EQ(note->fields, kept["fields"]);
        // The vector is turned into a JSON array first, so that both sides have the same type.
        EXPECT_EQ(nlohmann::json(note->extras), kept["extras"]);
    }
}

}  // namespace

// The behaviour every store must share, run against the memory store and the SQLite file.

#include "engine/save/MemoryStore.h"
#include "engine/save/SqliteStore.h"
#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace {

using engine::KeyValueStore;

// One store implementation to run the shared tests against. The name ends up in the generated test
// names, so gtest allows only letters, digits and underscores in it.
struct StoreKind {
    const char* name;
    // Builds a new store for one test. The folder is for stores that need a place on disk; the
    // memory store's lambda ignores it.
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> make;
};

// gtest constructs a new fixture for each test and each parameter, so no test sees keys another
// one wrote.
class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay declared before _store: members are initialised in declaration order and destroyed
    // in reverse, so the folder exists when make runs and outlives the store that may hold a file
    // in it.
    TempFolder _folder;
    std::unique_ptr<KeyValueStore> _store = GetParam().make(_folder);
};

// Same bits back, so -0.0 and NaN count as kept only when they really are.
bool SameFloat(float a, float b) {
    // NaN compares unequal even to itself, so it needs its own branch; two NaNs match whatever
    // their payload or sign.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    // 0.0f == -0.0f is true, so only the sign bit tells the two zeros apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

// Each list goes through a single key, so every value after the first also tests overwriting. The
// defaults passed to the getters (42, 42.0f, "default") are not in the lists, so a value that was
// never stored cannot pass by accident.
TEST_P(KeyValueStoreTest, TypedValuesRoundTrip) {
    const std::vector<int> ints{0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const std::vector<float> floats{0.0f,
                                    -0.0f,
                                    0.1f,
                                    -123.456f,
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::lowest(),
                                    std::numeric_limits<float>::denorm_min()};
    // The length 10 is given because a string built from the bare literal would end at the NUL,
    // after 3 characters.
    const std::vector<std::string> texts{"", "plain", "Größe ✓ 🏐", std::string("nul\0inside", 10),
                                         std::string(100000, 'x')};
    for (int value : ints) {
        _store->SetInt("int", value);
        EXPECT_EQ(_store->GetInt("int", 42), value);
    }
    for (float value : floats) {
        _store->SetFloat("float", value);
        EXPECT_PRED2(SameFloat, _store->GetFloat("float", 42.0f), value);
    }
    for (const std::string& value : texts) {
        _store->SetString("text", value);
        EXPECT_EQ(_store->GetString("text", "default"), value) << "length " << value.size();
    }
}

// A float that is not finite would come back as something else (SQLite keeps NaN as NULL) and
// poison every sum it enters: it is never written, and the key keeps what it had.
TEST_P(KeyValueStoreTest, NonFiniteFloatsAreNeverWritten) {
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        _store->SetFloat("absent", bad);
        EXPECT_FALSE(_store->HasKey("absent")) << bad;
        // Written again on each pass, so every bad value meets a key that already holds a finite
        // one.
        _store->SetFloat("kept", 5.0f);
        _store->SetFloat("kept", bad);
        EXPECT_EQ(_store->GetFloat("kept"), 5.0f) << bad;
    }
}

// A getter takes a value of another type when it converts without loss; otherwise it gives the
// default, and the value is kept aside (the key reads as absent) rather than left for the next
// write to overwrite unseen.
enum class Getter { Int, Float, String };
// One write under the key "k" followed by one read through the chosen getter.
struct ReadCase {
    const char* name;
    std::function<void(KeyValueStore&)> store;
    Getter getter;
    // Must hold the alternative that matches getter, or std::get throws in the test. Where the
    // value does not convert, this is the default the test passes: -1 or -1.0f.
    std::variant<int, float, std::string> expected;
    // True when the key must read as absent after the getter ran; this includes the case that
    // stores nothing at all.
    bool keptAside;
};

// Takes its parameter from Combine, which pairs every store with every read case: 2 stores and 14
// cases make 28 tests.
class KeyValueStoreReadTest : public ::testing::TestWithParam<std::tuple<StoreKind, ReadCase>> {
protected:
    TempFolder _folder;
    std::unique_ptr<KeyValueStore> _store = std::get<0>(GetParam()).make(_folder);
};

TEST_P(KeyValueStoreReadTest, ConvertsWithoutLossOrKeepsTheValueAside) {
    const ReadCase& c = std::get<1>(GetParam());
    c.store(*_store);
    switch (c.getter) {
        case Getter::Int: EXPECT_EQ(_store->GetInt("k", -1), std::get<int>(c.expected)); break;
        case Getter::Float: EXPECT_EQ(_store->GetFloat("k", -1.0f), std::get<float>(c.expected)); break;
        case Getter::String: EXPECT_EQ(_store->GetString("k", "none"), std::get<std::string>(c.expected)); break;
    }
    // Has to come after the getter, because the failed read is what moves the value aside. With
    // 2.5 stored, GetInt gives -1 and only then does HasKey turn false.
    EXPECT_EQ(_store->HasKey("k"), !c.keptAside);
}

// A whole number outside the int range counts as convertible and is clamped: 3e9f reads as
// 2147483647, "-99999999999" as -2147483648, and the key stays. Text beyond the float range, such
// as "1e308", is not clamped but gives the default.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreReadTest,
    ::testing::Combine(
        ::testing::Values(
            StoreKind{"Memory", [](const TempFolder&) { return std::make_unique<engine::MemoryStore>(); }},
            StoreKind{"Sqlite",
                      [](const TempFolder& folder) { return std::make_unique<engine::SqliteStore>(folder.Path()); }}),
        ::testing::Values(
            ReadCase{"Absent", [](KeyValueStore&) {}, Getter::Int, -1, true},
            ReadCase{"IntAsFloat", [](KeyValueStore& s) { s.SetInt("k", 7); }, Getter::Float, 7.0f, false},
            ReadCase{"IntAsText", [](KeyValueStore& s) { s.SetInt("k", -7); }, Getter::String, std::string("-7"), false},
            ReadCase{"WholeFloatAsInt", [](KeyValueStore& s) { s.SetFloat("k", 2.0f); }, Getter::Int, 2, false},
            ReadCase{"FloatAsText", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, Getter::String, std::string("2.5"),
                     false},
            ReadCase{"NumberTextAsInt", [](KeyValueStore& s) { s.SetString("k", "12"); }, Getter::Int, 12, false},
            ReadCase{"NumberTextAsFloat", [](KeyValueStore& s) { s.SetString("k", "-3.5"); }, Getter::Float, -3.5f,
                     false},
            ReadCase{"HugeFloatAsIntIsClamped", [](KeyValueStore& s) { s.SetFloat("k", 3e9f); }, Getter::Int, kIntMax,
                     false},
            ReadCase{"HugeNegativeTextAsIntIsClamped", [](KeyValueStore& s) { s.SetString("k", "-99999999999"); },
                     Getter::Int, kIntMin, false},
            ReadCase{"FractionAsInt", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, Getter::Int, -1, true},
            ReadCase{"WordAsInt", [](KeyValueStore& s) { s.SetString("k", "text"); }, Getter::Int, -1, true},
            ReadCase{"PaddedNumberAsInt", [](KeyValueStore& s) { s.SetString("k", " 12"); }, Getter::Int, -1, true},
            ReadCase{"InfinityTextAsFloat", [](KeyValueStore& s) { s.SetString("k", "inf"); }, Getter::Float, -1.0f,
                     true},
            ReadCase{"TooLargeTextAsFloat", [](KeyValueStore& s) { s.SetString("k", "1e308"); }, Getter::Float, -1.0f,
                     true})),
    [](const auto& info) {
        // Gives names such as Sqlite_FractionAsInt. They must be unique within the suite, so no
        // two cases may share a name.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_P(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    _store->SetInt("k", 5);
    _store->SetString("k", "five");
    // The text is read before the int on purpose: GetInt cannot convert "five" and would put it
    // aside, leaving nothing for GetString to find.
    EXPECT_EQ(_store->GetString("k"), "five");
    EXPECT_EQ(_store->GetInt("k", -1), -1);
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    _store->SetInt("a", 1);
    _store->SetInt("b", 2);
    _store->DeleteKey("a");
    // Deleting a key that does not exist must do nothing, and leave "b" untouched.
    _store->DeleteKey("never-there");
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_EQ(_store->GetInt("a", -1), -1);
    EXPECT_EQ(_store->GetInt("b"), 2);
}

TEST_P(KeyValueStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    _store->SetInt("a", 1);
    _store->SetFloat("b", 2.0f);
    _store->SetString("c", "3");
    _store->DeleteAll();
    for (const char* key : {"a", "b", "c"}) {
        EXPECT_FALSE(_store->HasKey(key)) << key;
    }
    _store->SetInt("a", 4);
    EXPECT_EQ(_store->GetInt("a"), 4);
}

// Keys are data, never SQL: quotes, comment markers and LIKE wildcards are stored as written
// and only ever match themselves.
TEST_P(KeyValueStoreTest, KeysAreStoredVerbatim) {
    // Each key gets its own index as value, so two keys that were mixed up show as a wrong number.
    // If a store cut keys at the NUL, "nul\0key" (8) and "nul" (9) would be one key and the first
    // would read 9.
    const std::vector<std::string> keys{"it's",
                                        "\"quoted\"",
                                        "x'); DELETE FROM prefs; --",
                                        "a\"; DROP TABLE prefs; --",
                                        "%",
                                        "_",
                                        "MainGun_UpgradeLevelIndex",
                                        "",
                                        std::string("nul\0key", 7),
                                        "nul"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        _store->SetInt(keys[i], static_cast<int>(i));
    }
    // As a LIKE pattern "%" would delete every key, and "M%" would take
    // "MainGun_UpgradeLevelIndex". As plain keys the first removes only itself and the second,
    // never stored, removes nothing.
    _store->DeleteKey("%");
    _store->DeleteKey("M%");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        if (keys[i] == "%") {
            EXPECT_FALSE(_store->HasKey(keys[i]));
        } else {
            EXPECT_EQ(_store->GetInt(keys[i], -1), static_cast<int>(i));
        }
    }
    // Differs from a stored key only in case, which SQLite's LIKE ignores for ASCII letters by
    // default.
    EXPECT_FALSE(_store->HasKey("It's"));
}

// Keys come back in byte order whatever order they were written in, once each, and Find gives
// each value with its type; a deleted key is gone from the list.
TEST_P(KeyValueStoreTest, KeysListEveryKeyInByteOrderAndFindKeepsTheType) {
    EXPECT_TRUE(_store->Keys().empty());
    _store->SetString("b", "text");
    _store->SetFloat("a", 1.5f);
    _store->SetInt("B", 3);
    _store->SetInt("a", 4);  // replaces the float
    _store->SetInt("gone", 5);
    _store->DeleteKey("gone");
    // "B" is byte 0x42 and "a" is 0x61, so the capital comes first; an order that ignores case
    // would put "a" ahead of it.
    EXPECT_EQ(_store->Keys(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(_store->Find("a"), KeyValueStore::Value(4));
    EXPECT_EQ(_store->Find("b"), KeyValueStore::Value(std::string("text")));
    EXPECT_FALSE(_store->Find("gone").has_value());
}

// A reader that keeps what it read asks the revision whether to read again: every change moves
// it, reads leave it, and no two stores share one.
TEST_P(KeyValueStoreTest, TheRevisionMovesWithEveryChangeAndOnlyThen) {
    // The order matters. The read kept aside needs the text "three" that SetString left in "c",
    // DeleteKey needs the "a" from SetInt, and DeleteAll still finds "b" to remove.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"SetInt", [&] { _store->SetInt("a", 1); }},
        {"SetFloat", [&] { _store->SetFloat("b", 2.0f); }},
        {"SetString", [&] { _store->SetString("c", "three"); }},
        {"a read kept aside", [&] { _store->GetInt("c"); }},
        {"DeleteKey", [&] { _store->DeleteKey("a"); }},
        {"DeleteAll", [&] { _store->DeleteAll(); }},
    };
    std::vector<std::uint64_t> seen{_store->Revision()};
    for (const auto& [name, change] : changes) {
        change();
        // Compared with every revision seen so far, not just the last: a reader that slept through
        // several changes must not find its old number in use again.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), _store->Revision()), 0) << name;
        seen.push_back(_store->Revision());
        // "b" is either absent or 2.0f here, which converts to int without loss. A value such as
        // 2.5f would be put aside by this read and move the revision.
        _store->GetInt("b");
        _store->HasKey("b");
        _store->Keys();
        EXPECT_EQ(_store->Revision(), seen.back()) << "reads after " << name;
    }
    // Always a memory store, so the Sqlite run also checks that revisions do not repeat across
    // different kinds of store.
    const engine::MemoryStore other;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), other.Revision()), 0);
}

// The stores are listed here and again for KeyValueStoreReadTest; a new kind of store has to be
// added to both lists to get all the shared tests.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const TempFolder&) { return std::make_unique<engine::MemoryStore>(); }},
                      StoreKind{"Sqlite",
                                [](const TempFolder& folder) {
                                    return std::make_unique<engine::SqliteStore>(folder.Path());
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace

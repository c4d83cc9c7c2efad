// The behaviour every store must share, run against the memory store and the SQLite file.

#include "engine/save/MemoryStore.h"
#include "engine/save/SqliteStore.h"
#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::KeyValueStore;

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> make;
};

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    TempFolder _folder;
    std::unique_ptr<KeyValueStore> _store = GetParam().make(_folder);
};

// Same bits back, so -0.0 and NaN count as kept only when they really are.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

TEST_P(KeyValueStoreTest, TypedValuesRoundTrip) {
    const std::vector<int> ints{0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const std::vector<float> floats{0.0f,
                                    -0.0f,
                                    0.1f,
                                    -123.456f,
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::quiet_NaN()};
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

// Absent keys and keys of another type both give the caller's default (PlayerPrefs rule).
TEST_P(KeyValueStoreTest, GettersOfAnotherTypeGiveTheDefault) {
    _store->SetInt("i", 7);
    _store->SetFloat("f", 2.5f);
    _store->SetString("s", "text");
    struct Case {
        const char* key;
        bool has;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"missing", false, -1, -1.0f, "none"},
        {"i", true, 7, -1.0f, "none"},
        {"f", true, -1, 2.5f, "none"},
        {"s", true, -1, -1.0f, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(_store->HasKey(c.key), c.has);
        EXPECT_EQ(_store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(_store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(_store->GetString(c.key, "none"), c.asString);
    }
    EXPECT_FALSE(_store->HasKey("missing")) << "reading must not create the key";
}

TEST_P(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    _store->SetInt("k", 5);
    _store->SetString("k", "five");
    EXPECT_EQ(_store->GetInt("k", -1), -1);
    EXPECT_EQ(_store->GetString("k"), "five");
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    _store->SetInt("a", 1);
    _store->SetInt("b", 2);
    _store->DeleteKey("a");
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
    EXPECT_EQ(_store->Keys(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(_store->Find("a"), KeyValueStore::Value(4));
    EXPECT_EQ(_store->Find("b"), KeyValueStore::Value(std::string("text")));
    EXPECT_FALSE(_store->Find("gone").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const TempFolder&) { return std::make_unique<engine::MemoryStore>(); }},
                      StoreKind{"Sqlite",
                                [](const TempFolder& folder) {
                                    return std::make_unique<engine::SqliteStore>(folder.Path());
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace

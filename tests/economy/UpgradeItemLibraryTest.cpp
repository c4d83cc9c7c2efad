/*
 * Loads upgrade items from JSON files in a folder and checks what the library hands out or
 * refuses. The faulty cases write one file into a fresh folder, build a library on it and compare
 * the text of the ContentError it throws. The authored assets are read from the source tree, so
 * editing those can break the first test. All the tests share one type registry, filled on first
 * use.
 */
#include "economy/UpgradeItemLibrary.h"

#include "economy/EconomyTypes.h"
#include "economy/IncomeUpgradeItem.h"
#include "engine/content/ContentError.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The registry is built and filled on the first call only. The second static exists for its
// initialiser, which C++ runs once, so repeated calls do not register the types again. It must
// stay below the registry it fills.
const engine::TypeRegistry& Registry() {
    static engine::TypeRegistry registry;
    static const bool registered = [] {
        RegisterEconomyTypes(registry);
        return true;
    }();
    (void)registered;
    return registry;
}

// Gives a folder holding exactly one file. It is named after the running test, so tests do not
// share folders, and it is emptied first, because the cases of one test reuse it and a file left
// from the previous case would be loaded too.
std::filesystem::path FolderWith(const std::string& fileName, const std::string& json) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::path(VR_BINARY_DIR) / "test_upgrade_items" / test->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library reads the file.
    std::ofstream(folder / fileName) << json;
    return folder;
}

// Returns the text of the load error, or an empty string if the library loads. An empty result
// contains none of the expected messages, so a fault that goes unnoticed fails its case.
// Exceptions of other types pass through to gtest.
std::string LoadError(const std::string& fileName, const std::string& json) {
    try {
        UpgradeItemLibrary library(FolderWith(fileName, json), Registry());
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return {};
}

TEST(UpgradeItemLibraryTest, TheAuthoredAssetsLoadAndHandOutCopies) {
    const UpgradeItemLibrary library(std::filesystem::path(VR_SOURCE_DIR) / "content" / "configs" / "upgrades", Registry());
    ASSERT_EQ(library.Assets().size(), 4u);
    const auto income = library.Create("IncomeUpgradeItem");
    ASSERT_NE(dynamic_cast<IncomeUpgradeItem*>(income.get()), nullptr);
    // The created item has to be a separate object, so that changing it leaves the loaded asset
    // alone.
    EXPECT_NE(income.get(), library.Assets().front().get());
    EXPECT_EQ(library.Create("NoSuchItem"), nullptr);
}

TEST(UpgradeItemLibraryTest, FaultyAssetsNameTheFileAndThePath) {
    struct Case {
        const char* file;
        const char* json;
        const char* message;
    };
    // Each expected text is only searched for inside the message, so some rows stop at the path.
    // List paths count from zero: in [100, -1] the bad price is /Prices/1. The last row shows that
    // the file's name selects the item class.
    const Case cases[] = {
        {"PowerUpgradeItem.json", R"({"Prices": [], "Effects": [0, 10]})", "PowerUpgradeItem.json: /Prices: needs at least 2 entries"},
        {"PowerUpgradeItem.json", R"({"Prices": [100, 150], "Effects": [5]})", "PowerUpgradeItem.json: /Effects: needs at least 2 entries"},
        {"RateUpgradeItem.json", R"({"Prices": [100, -1], "Effects": [0, 10]})", "RateUpgradeItem.json: /Prices/1"},
        {"RateUpgradeItem.json", R"({"Prices": [100, 150], "Effects": [0, -10]})", "RateUpgradeItem.json: /Effects/1"},
        {"RateUpgradeItem.json", R"({"Effects": [0, 10]})", "RateUpgradeItem.json: /Prices: missing required value"},
        {"RangeUpgradeItem.json", R"({"Prices": [1, 2], "Effects": [0, 10], "Icon": "rocket"})",
         "RangeUpgradeItem.json: /Icon: no sprite is named \"rocket\""},
        {"RangeUpgradeItem.json", R"({"Prices": [1, 2], "Effects": [0, 10], "Display": "Sometimes"})",
         "RangeUpgradeItem.json: /Display"},
        {"GoldUpgradeItem.json", R"({"Prices": [1, 2], "Effects": [0, 10]})", "no upgrade item class is named \"GoldUpgradeItem\""},
    };
    for (const Case& c : cases) {
        const std::string message = LoadError(c.file, c.json);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.json << "\n" << message;
    }
}

// A missing folder yields an empty library and no exception.
TEST(UpgradeItemLibraryTest, NoFolderMeansNoItems) {
    const UpgradeItemLibrary library(std::filesystem::path(VR_BINARY_DIR) / "no_such_folder", Registry());
    EXPECT_TRUE(library.Assets().empty());
}

}  // namespace

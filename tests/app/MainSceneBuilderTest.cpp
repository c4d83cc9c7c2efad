#include "MainSceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two copies on one save would each write their own progress over the other's: the second is
// refused at start, saying why, and the folder is free again once the first has gone.
TEST(MainSceneBuilderTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("volleyrun-second-copy-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::vector<std::string> errors;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) errors.emplace_back(line);
    });
    auto build = [&](engine::Scene& scene) {
        engine::Time::Reset();
        MainSceneOptions options;
        options.saveDir = folder;
        return BuildMainScene(scene, std::move(options));
    };
    {
        auto first = std::make_unique<engine::Scene>();
        ASSERT_TRUE(build(*first));
        engine::Scene second;
        EXPECT_FALSE(build(second));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("another copy"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(folder.string()), std::string::npos) << errors[0];
        first.reset();
        engine::Scene third;
        EXPECT_TRUE(build(third));
    }
    engine::Log::RemoveListener(token);
    std::filesystem::remove_all(folder);
}

}  // namespace

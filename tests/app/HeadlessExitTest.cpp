// A headless run ends without destroying its scene; what it leaves in the data folder must be
// what a full teardown leaves: the save closed (its journal folded back into the file), the
// progress there for the next run, and the analytics and the log written out.

#include "GameProcess.h"

#include "engine/save/SqliteStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

class HeadlessExitTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    int PlayOneLevel() const {
        return GameProcess::Run(GameProcess::BuiltBinary(), {"--headless", "--bot", "--levels", "1", "--seed", "5",
                                                             "--save-dir", _save.string()})
            .exitCode;
    }

    const std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / ("volleyrun_headless_exit_" + std::to_string(::getpid()));
    const std::filesystem::path _save = _folder / "save";
};

TEST_F(HeadlessExitTest, LeavesTheSaveClosedAndEverythingWritten) {
    ASSERT_EQ(PlayOneLevel(), 0);
    EXPECT_FALSE(std::filesystem::exists(_save / "save.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(_save / "save.db-shm"));
    EXPECT_GT(LineCount(_save / "analytics.jsonl"), 0u);
    EXPECT_GT(LineCount(_save / "volleyrun.log"), 0u);
    {
        engine::SqliteStore store(_save);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("LinearLevelIndex"), 1);
    }

    // The next run finds the folder free and plays on from the saved progress.
    const std::size_t events = LineCount(_save / "analytics.jsonl");
    ASSERT_EQ(PlayOneLevel(), 0);
    EXPECT_GT(LineCount(_save / "analytics.jsonl"), events);
    engine::SqliteStore store(_save);
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 2);
}

}  // namespace

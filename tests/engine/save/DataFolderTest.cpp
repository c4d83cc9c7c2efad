/*
 * Checks where DataFolder::Resolve puts the data folder and that the folder exists when it
 * returns. An explicit flag comes first, then XDG_DATA_HOME if it is an absolute path, then a
 * folder under HOME. Everything happens inside a TempFolder, with the environment and working
 * directory put back afterwards.
 */
#include "engine/save/DataFolder.h"

#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may not survive the setenv that
            // follows.
            _old = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // No value removes the variable altogether, so one that was unset before the test is unset
    // again after it.
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // Kept as a pointer, so the name must outlive this object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, ChoosesTheFlagThenXdgThenHomeAndCreatesIt) {
    TempFolder temp;
    const fs::path root = temp.Path();
    struct Case {
        const char* name;
        fs::path flag;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"flag wins", root / "flag" / "dir", (root / "xdg").string(), root / "flag" / "dir"},
        {"xdg", {}, (root / "xdg").string(), root / "xdg" / "volleyrun"},
        {"relative xdg is ignored", {}, std::string("relative/data"), root / "home" / ".local" / "share" / "volleyrun"},
        {"empty xdg is ignored", {}, std::string(""), root / "home" / ".local" / "share" / "volleyrun"},
        {"no xdg", {}, std::nullopt, root / "home" / ".local" / "share" / "volleyrun"},
    };
    // Set for every case, so that falling through to HOME lands in the temporary folder and not in
    // the user's own.
    ScopedEnv home("HOME", (root / "home").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const fs::path folder = engine::DataFolder::Resolve(c.flag);
        EXPECT_EQ(folder, c.expected);
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

TEST(DataFolderTest, RelativeFlagBecomesAbsolute) {
    TempFolder temp;
    const fs::path before = fs::current_path();
    fs::current_path(temp.Path());
    const fs::path folder = engine::DataFolder::Resolve("saves");
    // The working directory belongs to the whole process, so it is restored before any check.
    fs::current_path(before);
    EXPECT_TRUE(folder.is_absolute());
    // The working directory may be reported with symbolic links resolved, so the expected path is
    // made canonical too.
    EXPECT_EQ(folder, fs::canonical(temp.Path()) / "saves");
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace

/*
 * Checks that a window module which cannot be used is refused with a single logged reason, and
 * that the default module path lies beside the running executable. Each bad file takes the same
 * path: an error listener is set up first, then a module is made for the file, and Load must
 * return null and leave one line naming the file and the reason.
 */
#include "platform/loader/DesktopModule.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The errors logged while it lives.
class ErrorLog {
public:
    // The listener keeps `this`, so the object must stay where it was built. `lines` is declared
    // before `_token` and so exists before the listener can be called.
    ErrorLog()
        : _token(engine::Log::AddListener([this](engine::LogSeverity severity, std::string_view line) {
              if (severity == engine::LogSeverity::Error) lines.emplace_back(line);
          })) {}
    // Without this the log would go on calling into a destroyed object.
    ~ErrorLog() { engine::Log::RemoveListener(_token); }
    std::vector<std::string> lines;

private:
    std::uint64_t _token;
};

// A shared object this test is linked with, which has no desktop platform in it.
std::filesystem::path MathLibrary() {
    Dl_info info{};
    // The typed pointer picks the double overload of cos; dladdr then names the shared object that
    // holds it.
    double (*cosine)(double) = &::cos;
    return dladdr(reinterpret_cast<void*>(cosine), &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(DesktopModuleTest, AFileThatIsNoModuleGivesNothingAndSaysWhy) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("volleyrun_module_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path text = folder / "text.so";
    std::ofstream(text) << "not a shared object\n";

    struct Case {
        const char* what;
        std::filesystem::path file;
        const char* reason;  // a part of the loader's reason
    };
    const Case cases[] = {
        {"missing", folder / "missing.so", "No such file"},
        {"not a shared object", text, "text.so"},
        {"without the entry", MathLibrary(), platform::DesktopModule::EntryName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ErrorLog log;
        platform::DesktopModule module(c.file);
        EXPECT_EQ(module.Load(), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the prefix.
        EXPECT_EQ(log.lines[0].rfind("cannot open the window module " + c.file.string() + ": ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
        // Asked again, it answers the same without trying, or logging, twice.
        EXPECT_EQ(module.Load(), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    std::filesystem::remove_all(folder);
}

TEST(DesktopModuleTest, TheModuleIsLookedForBesideTheProgram) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(platform::DesktopModule().file().parent_path(), program.parent_path());
}

}  // namespace

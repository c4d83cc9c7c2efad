// An offscreen screenshot run must not keep what it draws: the game binary rendering ten times
// as many frames peaks at the same memory, as the operating system counts it for the process.
// Frames the driver was allowed to queue without bound showed here as tens of MiB more.

#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    int exitCode = -1;
    long peakKilobytes = 0;
};

// Runs the game binary with `arguments`, its output thrown away, and reads its peak resident
// memory from the kernel's accounting of the finished child.
ChildRun RunGame(const std::vector<std::string>& arguments) {
    const std::string binary = std::string(VR_BINARY_DIR) + "/volleyrun";
    std::vector<std::string> args{binary};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ChildRun run;
    const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;  // Linux counts it in KiB
    return run;
}

TEST(OffscreenRunMemoryTest, TenTimesTheFramesPeakAtTheSameMemory) {
    // A few MiB of slack for allocator and driver noise; the queued frames cost far more.
    constexpr long kSlackKilobytes = 8 * 1024;
    {
        platform::Window probe;
        if (!probe.Open({"probe", 16, 16, true})) GTEST_SKIP() << "no offscreen GL context here";
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("volleyrun_offscreen_memory_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A quarter of the phone's pixels: the queue grows with frames drawn, not with their size.
    auto run = [&](int frames) {
        return RunGame({"--window", "270x480", "--seed", "7", "--frames", std::to_string(frames), "--screenshot",
                        (folder / ("shot" + std::to_string(frames) + ".png")).string(), "--save-dir",
                        (folder / ("save" + std::to_string(frames))).string()});
    };
    const ChildRun shortRun = run(200);
    ASSERT_EQ(shortRun.exitCode, 0);
    const ChildRun longRun = run(2000);
    ASSERT_EQ(longRun.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "shot2000.png"));
    EXPECT_LE(longRun.peakKilobytes, shortRun.peakKilobytes + kSlackKilobytes)
        << "200 frames peaked at " << shortRun.peakKilobytes / 1024 << " MiB, 2000 frames at "
        << longRun.peakKilobytes / 1024 << " MiB";
    std::filesystem::remove_all(folder);
}

}  // namespace

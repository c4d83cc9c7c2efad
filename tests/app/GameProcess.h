#pragma once
// The game binary run as a child process, for the tests that must see a whole process: the
// memory the system counts for it, the libraries it maps, how it exits. Its standard output is
// thrown away; its standard error goes to a file when one is given.

#include <filesystem>
#include <string>
#include <vector>

struct GameProcess {
    int exitCode = -1;  // -1 when it could not start or did not exit on its own
    long peakKilobytes = 0;

    // The build's volleyrun.
    static std::filesystem::path BuiltBinary();

    // Runs `binary` with `arguments` in this process's environment with the offscreen video
    // and silent audio drivers, plus `environment` ("NAME=value" each).
    static GameProcess Run(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment = {},
                           const std::filesystem::path& errorFile = {});
};

/*
 * Starts the game binary with its own argument list and environment, waits for it to end, and
 * takes the exit status and peak memory from the same wait4 call.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool Sets(const std::string& entry, const std::vector<std::string>& environment) {
    // The '=' stays in the compared name, so "PATH=" does not match an entry for "PATHEXT=".
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& e : environment) {
        if (e.rfind(name, 0) == 0) return true;
    }
    return false;
}

}  // namespace

std::filesystem::path GameProcess::BuiltBinary() { return std::filesystem::path(VR_BINARY_DIR) / "volleyrun"; }

GameProcess GameProcess::Run(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, const std::filesystem::path& errorFile) {
    std::vector<std::string> args{binary.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), environment.begin(), environment.end());
    // Inherited variables come last and only when their name is not yet set, so the drivers and
    // the caller's values win over this process's own.
    for (char** e = environ; *e; ++e) {
        if (!Sets(*e, env)) env.emplace_back(*e);
    }
    // The pointers lead into the strings of env, so they are collected once it has stopped
    // growing; a later insertion could move the strings.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string error = errorFile.empty() ? "/dev/null" : errorFile.string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    GameProcess run;
    const int spawned = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    // A child ended by a signal has no exit status and reports -1, the same as one that failed to
    // start.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;  // Linux counts it in KiB
    return run;
}

// How fast the save file takes writes. The game writes through on every change (each coin moves
// "MainWallet"), so a write must stay far below a frame: the target is at least 10,000 committed
// writes per second in WAL mode, checked here and reported as writes_per_second.

#include "engine/save/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kTargetWritesPerSecond = 10000.0;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vr-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            _path = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

const std::array<std::string, 8> kKeys{"MainWallet",       "LinearLevelIndex", "FullyCompletedLevelCount",
                                       "TotalPlayTime",    "MathGateLimitIndex", "MainGun_UpgradeLevelIndex",
                                       "IsSoundEnabled",   "TotalWatchedRewardedCount"};

void BM_SqliteStoreWrites(benchmark::State& state) {
    BenchFolder folder;
    engine::SqliteStore store(folder.Path());
    if (!store.IsPersistent()) {
        state.SkipWithError("the save file could not be opened");
        return;
    }
    // The first write creates the WAL and its index; time the steady state the game lives in.
    store.SetInt(kKeys[0], 0);
    int i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        store.SetInt(kKeys[static_cast<std::size_t>(i) % kKeys.size()], i);
        ++i;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = seconds > 0.0 ? static_cast<double>(i) / seconds : 0.0;
    state.counters["writes_per_second"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
    if (rate < kTargetWritesPerSecond) {
        const std::string message = "only " + std::to_string(static_cast<long>(rate)) +
                                    " writes per second, below the target of 10,000";
        state.SkipWithError(message.c_str());
    }
}
// A fixed count, so the target is judged on a long run rather than on the calibration passes.
BENCHMARK(BM_SqliteStoreWrites)->Unit(benchmark::kMicrosecond)->Iterations(50000)->UseRealTime();

// Reads the game makes many times a frame (the sound setting on every sound): after a key's first
// read the store answers from its copy in memory.
void BM_SqliteStoreReads(benchmark::State& state) {
    BenchFolder folder;
    engine::SqliteStore store(folder.Path());
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        store.SetInt(kKeys[k], static_cast<int>(k));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(kKeys[i++ % kKeys.size()]));
    }
    state.counters["reads_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqliteStoreReads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Recorded runs replay to the same state: a headless bot run and its replay print the same lines
// and hashes, the same seed gives the same hashes and another seed others, and a window session
// stepped by real frame times replays headless to the same state hash.

#include "AppOptions.h"
#include "GameStateHash.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/MainSceneHarness.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = test::TestFolder("record_replay");
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        engine::Input::Reset();
        fs::remove_all(_dir);
    }

    // A fresh game as the app starts it, with the seed the run uses.
    static void Build(engine::Scene& scene, const fs::path& saveDir, std::uint64_t seed) {
        engine::Input::Reset();
        engine::Random::Seed(seed);
        engine::Time::Reset();
        MainSceneOptions main;
        main.saveDir = saveDir;
        main.seed = seed;
        ASSERT_TRUE(BuildMainScene(scene, std::move(main)));
    }

    // The lines of a headless session from a fresh save, its input recorded into `record` when given.
    static std::vector<nlohmann::ordered_json> Play(const fs::path& saveDir, AppOptions options,
                                                    const fs::path& record = {},
                                                    const engine::InputRecording* replay = nullptr,
                                                    int exitCode = 0) {
        options.headless = true;
        options.saveDir = saveDir.string();
        engine::Scene scene;
        Build(scene, saveDir, replay ? replay->seed : options.seed);
        engine::InputRecorder recorder;
        if (!record.empty()) {
            EXPECT_TRUE(recorder.Open(record, options.seed));
        }
        std::ostringstream out;
        EXPECT_EQ(HeadlessSession(scene, options, out).Run(record.empty() ? nullptr : &recorder, replay), exitCode);
        EXPECT_TRUE(recorder.Close());
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    static std::vector<std::string> Hashes(const std::vector<nlohmann::ordered_json>& lines) {
        std::vector<std::string> hashes;
        for (const auto& line : lines) hashes.push_back(line.at("hash").get<std::string>());
        return hashes;
    }

    // The state hash of the game in `scene` as it stands.
    static std::string StateHash() {
        GameStateHash hash;
        GameManager* game = GameManager::Instance();
        if (game->gameplayController) hash.AddPlay(*game->gameplayController);
        hash.AddProgress(game->MainWallet(), engine::PlayerPrefs::Store());
        return hash.Hex();
    }

    fs::path _dir;
};

// The bot's run is recorded; played back without the bot (from a fresh save, the seed taken from
// the recording) it prints the very same lines — the bot's purchases and the hash included. The
// hash is the last field, and every level's differs. Played back over the save the run left, the
// replay parts from the recording, and says so in its exit code.
TEST_F(RecordReplayTest, AReplayPrintsTheRecordedRunsLines) {
    AppOptions options;
    options.bot = true;
    options.levels = 2;
    options.seed = 7;
    const auto recorded = Play(_dir / "recorded", options, _dir / "run.rec");
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].items().begin().key(), "level");
    EXPECT_EQ(std::prev(recorded[0].end()).key(), "hash");
    EXPECT_NE(recorded[0]["hash"], recorded[1]["hash"]);

    const engine::InputRecording recording = engine::InputRecording::Load(_dir / "run.rec");
    EXPECT_EQ(recording.seed, 7u);
    AppOptions replaying;
    replaying.replayFile = (_dir / "run.rec").string();
    replaying.seed = 99;  // the recording's seed wins
    const auto replayed = Play(_dir / "replayed", replaying, {}, &recording);
    EXPECT_EQ(replayed, recorded);
    EXPECT_NE(Play(_dir / "recorded", replaying, {}, &recording, 1), recorded);
}

// The same seed and input give the same hashes; other seeds give other hashes at every level.
TEST_F(RecordReplayTest, HashesFollowTheSeed) {
    AppOptions options;
    options.bot = true;
    options.levels = 2;
    std::vector<std::vector<std::string>> runs;
    for (const std::uint64_t seed : {3u, 3u, 4u}) {
        options.seed = seed;
        runs.push_back(Hashes(Play(_dir / ("seed" + std::to_string(runs.size())), options)));
    }
    EXPECT_EQ(runs[0], runs[1]);
    ASSERT_EQ(runs[2].size(), runs[0].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) EXPECT_NE(runs[2][i], runs[0][i]) << "level " << i + 1;
}

// A window steps by real frame times, which no two frames share exactly; the recording keeps
// them, so the headless replay ends in the same state. The session taps into play and the bot
// steers, through the window's loop, for three seconds of real time.
TEST_F(RecordReplayTest, AWindowSessionReplaysHeadlessToTheSameState) {
    AppOptions options;
    options.bot = true;
    options.headless = true;  // the session drives as it does headless; the window loop steps it
    std::string windowHash;
    {
        platform::Window window;
        platform::Window::Settings windowSettings;
        windowSettings.offscreen = true;
        if (!window.Open(windowSettings)) GTEST_SKIP() << "no offscreen GL context here";
        engine::Scene scene;
        Build(scene, _dir / "window", options.seed);
        HeadlessSession session(scene, options, std::cout);
        engine::InputRecorder recorder;
        ASSERT_TRUE(recorder.Open(_dir / "window.rec", options.seed));
        platform::DesktopLoop::Settings loop;
        loop.recorder = &recorder;
        loop.beforeFrame = [&session](std::int64_t frame) { session.BeforeFrame(frame); };
        // Three seconds of play once the tap has started it; a slow build takes longer to get there.
        std::optional<double> playing;
        loop.shouldStop = [&playing] {
            if (!playing && GameManager::Instance()->CurrentGameState() == GameState::Gameplay) playing = engine::Time::time();
            return (playing && engine::Time::time() - *playing > 3.0) || engine::Time::unscaledTime() > 120.0;
        };
        ASSERT_EQ(platform::DesktopLoop::Run(scene, window, loop), 0);
        ASSERT_TRUE(recorder.Close());
        ASSERT_EQ(GameManager::Instance()->CurrentGameState(), GameState::Gameplay) << "the run never started";
        windowHash = StateHash();
    }
    const engine::InputRecording recording = engine::InputRecording::Load(_dir / "window.rec");
    std::set<float> steps;
    for (const auto& frame : recording.frames) steps.insert(frame.timeStep);
    EXPECT_GT(steps.size(), recording.frames.size() / 4) << "the window's steps are its real frame times";

    AppOptions replaying;
    replaying.headless = true;
    replaying.replayFile = (_dir / "window.rec").string();
    engine::Scene scene;
    Build(scene, _dir / "replay", recording.seed);
    std::ostringstream out;
    EXPECT_EQ(HeadlessSession(scene, replaying, out).Run(nullptr, &recording), 0);
    EXPECT_EQ(StateHash(), windowHash);
}

}  // namespace

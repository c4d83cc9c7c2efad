/*
 * Plays the whole main scene headless through the harness, stepping frames and calling the game's
 * own methods in place of a finger. One test finishes a level and starts a second game on the same
 * save folder to see the progress return; the other runs with an audio device that will not open
 * and checks that sounds still start and end.
 */
#include "MainSceneHarness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/EnumDescriptor.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "ui/UIManager.h"
#include "utilities/AudioManager.h"

#include <gtest/gtest.h>

namespace {

using test::MainSceneHarness;

std::string LevelText(const MainSceneHarness& game) {
    return game.scene->FindObjectOfType<UIManager>()->levelText->text();
}

// The shipped content, as volleyrun runs it headless.
TEST(MainSceneScenarioTest, StartsIntoTheMenuOfTheFirstLevelAndKeepsProgressAcrossRuns) {
    const std::filesystem::path saves = test::TestFolder("test_saves");
    // The harness empties just a folder it picked itself, so a folder passed in is cleared here,
    // once, and then survives into the second run.
    std::filesystem::remove_all(saves);
    {
        MainSceneHarness game({}, saves);
        ASSERT_TRUE(game.built);
        game.Frames(210);  // 3.5 s
        EXPECT_EQ(game.Game().CurrentGameState(), GameState::Menu);
        EXPECT_EQ(LevelText(game), "Level 1");
        game.Game().StartGameplay();
        game.Frames(30);
        game.Game().gameplayController->FinishGameplay(true);
        game.Game().FullyFinishGameplay();
        EXPECT_EQ(LevelManager::LinearLevelIndex(), 1);
    }
    // The first game has left its scope and been destroyed, so the level index can come only from
    // the save.
    MainSceneHarness again({}, saves);
    ASSERT_TRUE(again.built);
    ASSERT_TRUE(again.ReachMenu());
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 1);
    EXPECT_EQ(LevelText(again), "Level 2");
}

// A machine whose sound card refuses to open.
class BrokenAudioDevice final : public engine::AudioDevice {
public:
    bool Open() override { return false; }
    void Update(float) override {}
    void Close() override {}
    bool IsOpen() const override { return false; }
};

TEST(MainSceneScenarioTest, WithoutAnAudioDeviceEverySoundStillPlaysSilentlyAndEnds) {
    MainSceneHarness game({}, {}, std::make_unique<BrokenAudioDevice>());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.ReachMenu());
    EXPECT_FALSE(game.scene->GetSystem<engine::AudioSystem>()->HasSound());
    game.Game().StartGameplay();
    AudioManager* audio = AudioManager::Instance();
    // The gun proves that gameplay itself starts sounds, before the loop below plays each SoundID
    // directly.
    ASSERT_TRUE(game.FramesUntil([&] { return !audio->PlayingSources().empty(); }, 120)) << "the gun is heard";
    for (const auto& named : engine::EnumInfoOf<SoundID>().Entries()) {
        AudioManager::PlaySound(static_cast<SoundID>(named.value), true);
    }
    EXPECT_GE(audio->PlayingSources().size(), 16u);
    game.Game().gameplayController->FinishGameplay(false);
    // Up to 180 frames, or 3 seconds, for the sources to be handed back with no device playing
    // them.
    ASSERT_TRUE(game.FramesUntil([&] { return audio->PlayingSources().empty(); }, 180)) << "every source came back";
}

}  // namespace

/*
 * Runs the sound and haptic managers inside a small scene and checks what reaches the audio
 * sources, the haptics device and the saved preferences. The fixture builds a fresh scene with two
 * authored sounds and an in-memory store, tests then go mostly through the managers' static calls,
 * and stepping the scene lets intervals pass and finished sources return to idle. Time, the
 * preference store and the remote-configuration service are global, so they are set up or cleared
 * around each test.
 */
#include "utilities/AudioManager.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/JsonLoading.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/reflect/LogCapture.h"
#include "engine/services/HapticsService.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/timer/TimerSystem.h"
#include "utilities/FeelingsManager.h"
#include "utilities/HapticManager.h"
#include "utilities/RemoteConfigHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Takes the place of a device and keeps the presets in the order they arrive. Play records even
// while enabled is false, so an empty list proves that the manager held the call back, not this
// class.
class RecordingHaptics final : public engine::HapticsService {
public:
    void Play(engine::HapticPreset preset) override { played.push_back(preset); }
    void SetEnabled(bool value) override { enabled = value; }
    bool IsEnabled() const override { return enabled; }

    std::vector<engine::HapticPreset> played;
    bool enabled = true;
};

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        engine::Time::Reset();
        // The store goes in before either manager exists, so anything they read or write from
        // their creation on lands in this test's memory.
        engine::PlayerPrefs::UseStore(&store);
        engine::AudioClipLibrary::Load(engine::LoadJsonFile<std::vector<engine::SoundRecipe>>(
            std::filesystem::path(VR_SOURCE_DIR) / "content/configs/sound_recipes.json"));
        scene.AddSystem<engine::TimerSystem>();
        scene.MakeActive();
        haptics = &scene.CreateGameObject("HapticManager").AddComponent<HapticManager>();
        // With no minimum gap, haptics fired in the same frame are not dropped; the interval test
        // sets its own value.
        haptics->minHapticInterval = 0;
        haptics->SetHapticsService(&device);
        audio = &scene.CreateGameObject("AudioManager").AddComponent<AudioManager>();
        AudioClipData shoot;
        shoot.SoundID = SoundID::Shoot;
        shoot.AudioClip = "shot";
        AudioClipData hit;
        hit.SoundID = SoundID::HitObstacle;
        hit.AudioClip = "hit";
        hit.hapticPreset = HapticPreset::MediumImpact;
        // Shoot must stay at index 0, because the random pitch test changes that entry by
        // position. HitObstacle is the entry with a haptic preset, and SoundID::Fail is left out
        // on purpose for the missing entry test.
        audio->audioConfigs.AudioClipDatas = {shoot, hit};
        audio->audioConfigs.MinSoundInterval = 0.1f;
        audio->Initialize();
    }
    // The body runs before the members are destroyed, so both global pointers are cleared while
    // the service and the store they point to still exist.
    ~AudioManagerTest() override {
        RemoteConfigHelper::UseService(nullptr);
        engine::PlayerPrefs::UseStore(nullptr);
    }

    // Steps whole frames of 1/60 s until the requested time is reached, so it can overshoot by a
    // frame: 0.04 s takes three steps, which is 0.05 s.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) scene.Step(1.0f / 60.0f);
    }
    int Playing(SoundID id) const {
        int count = 0;
        for (AudioSourceManager* source : audio->PlayingSources()) count += source->currentSoundID == id;
        return count;
    }
    // Dereferences the current source without a check, so a test must have started a sound before
    // it calls this.
    const engine::AudioSource& LastSource() const { return *audio->currentAudioSourceManager()->audioSource; }
    // Remote values as a tester writes them into the local remote-configuration file.
    void Remote(const std::string& json) {
        // The file is named after the running test, so tests that write remote values do not
        // overwrite each other's.
        const auto file = std::filesystem::path(VR_BINARY_DIR) / "test_remote_config" /
                          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service opens the file.
        std::ofstream(file) << json;
        remote = std::make_unique<engine::LocalRemoteConfigService>(file);
        RemoteConfigHelper::UseService(remote.get());
    }

    engine::MemoryStore store;
    engine::Scene scene;
    RecordingHaptics device;
    // Both managers are borrowed from the scene that holds them, so the fixture never deletes
    // them.
    HapticManager* haptics = nullptr;
    AudioManager* audio = nullptr;
    std::unique_ptr<engine::LocalRemoteConfigService> remote;
};

// The interval is 0.1 s. The second request comes about 0.05 s after the first and is dropped,
// while the dominating one skips the check and sounds beside the first on a second source.
TEST_F(AudioManagerTest, RepeatsWithinTheMinimumIntervalPlayOnlyWhenDominating) {
    Advance(0.5f);
    AudioManager::PlaySound(SoundID::Shoot, false);
    Advance(0.05f);
    AudioManager::PlaySound(SoundID::Shoot, false);
    EXPECT_EQ(Playing(SoundID::Shoot), 1);
    AudioManager::PlaySound(SoundID::Shoot, true);
    EXPECT_EQ(Playing(SoundID::Shoot), 2);
}

TEST_F(AudioManagerTest, OverlappingSoundsUseTheirOwnSourcesAndReturnThemWhenDone) {
    EXPECT_EQ(audio->IdleSourceCount(), 1u);  // pre-warmed
    // The first sound takes the pre-warmed source and the other two need new ones. All three are
    // kept once the clips end, which is why the idle count finishes at 3 and not 1.
    for (int i = 0; i < 3; ++i) AudioManager::PlaySound(SoundID::Shoot, true);
    EXPECT_EQ(Playing(SoundID::Shoot), 3);
    EXPECT_EQ(audio->IdleSourceCount(), 0u);
    Advance(2.0f);
    EXPECT_EQ(Playing(SoundID::Shoot), 0);
    EXPECT_EQ(audio->IdleSourceCount(), 3u);
}

// The preset belongs to the sound's entry, yet it must not depend on the sound switch: no source
// starts, but the device still gets exactly one pulse.
TEST_F(AudioManagerTest, AHapticPresetIsFeltEvenWithSoundOff) {
    AudioManager::SetIsSoundEnabled(false);
    AudioManager::PlaySound(SoundID::HitObstacle, true);
    EXPECT_EQ(Playing(SoundID::HitObstacle), 0);
    EXPECT_EQ(device.played, (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact}));

}

TEST_F(AudioManagerTest, ASoundWithoutAnEntryPlaysNothingAndIsReportedOnce) {
    engine::testing::LogCapture log;
    // Three plays and one stop all miss the entry, and together they may log a single warning, so
    // a sound requested every frame cannot flood the log.
    for (int i = 0; i < 3; ++i) AudioManager::PlaySound(SoundID::Fail, true);
    AudioManager::StopSound(SoundID::Fail);
    EXPECT_EQ(Playing(SoundID::Fail), 0);
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 1u);
    EXPECT_TRUE(log.Contains("sound Fail has no authored entry"));
}

TEST_F(AudioManagerTest, RandomPitchStaysInsideTheRangeAndOtherEntriesKeepTheCallersPitch) {
    audio->audioConfigs.RandomPitchRange = {0.8f, 1.2f};
    audio->audioConfigs.AudioClipDatas[0].EnableRandomPitch = true;
    std::set<float> pitches;
    // All fifty requests fall in the same frame, so they must be dominating to get past the
    // interval. More than ten distinct pitches rules out a constant that merely lies inside the
    // range.
    for (int i = 0; i < 50; ++i) {
        AudioManager::PlaySound(SoundID::Shoot, true, 1.0f);
        const float pitch = LastSource().pitch();
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
        pitches.insert(pitch);
    }
    EXPECT_GT(pitches.size(), 10u);

    // 1.5 lies outside 0.8 to 1.2, so it would show if the range were applied to an entry without
    // the flag.
    AudioManager::PlaySound(SoundID::HitObstacle, true, 1.5f);
    EXPECT_FLOAT_EQ(LastSource().pitch(), 1.5f);
}

TEST_F(AudioManagerTest, IdleSourcesBeyondTheMaximumAreDestroyedWhenTheyComeBack) {
    audio->maxCapacity = 2;
    audio->Initialize();
    // The maximum limits idle sources, not playing ones: all four sound at once, then two are kept
    // and two destroyed on return. The child count confirms that their objects are gone and not
    // just forgotten.
    for (int i = 0; i < 4; ++i) AudioManager::PlaySound(SoundID::Shoot, true);
    EXPECT_EQ(audio->PlayingSources().size(), 4u);
    Advance(1.0f);
    EXPECT_EQ(audio->IdleSourceCount(), 2u);
    EXPECT_EQ(audio->transform().children().size(), 2u);
}

TEST_F(AudioManagerTest, SoundSwitchIsPersistedAndHonouredAtOnce) {
    AudioManager::PlaySound(SoundID::Shoot, true, 1.0f, true);
    // No frame passes after this call, so the empty list below shows that switching off stops
    // running sources itself. The fallback of -1 tells a stored 0 from a missing key.
    AudioManager::SetIsSoundEnabled(false);
    EXPECT_EQ(store.GetInt("IsSoundEnabled", -1), 0);
    EXPECT_FALSE(AudioManager::IsSoundEnabled());
    EXPECT_TRUE(audio->PlayingSources().empty());
    AudioManager::PlaySound(SoundID::Shoot, true);
    EXPECT_EQ(Playing(SoundID::Shoot), 0);

    AudioManager::SetIsSoundEnabled(true);
    EXPECT_EQ(store.GetInt("IsSoundEnabled", -1), 1);
    AudioManager::PlaySound(SoundID::Shoot, true);
    EXPECT_EQ(Playing(SoundID::Shoot), 1);
}

TEST_F(AudioManagerTest, RemoteValuesSwitchAndTuneSoundsByTheirNames) {
    // Keys are the sound's name followed by Volume or Enabled. The text "loud" is no boolean, and
    // Shoot still plays below, so a value of the wrong type leaves the sound on.
    Remote(R"({"ShootVolume": 0.25, "HitObstacleEnabled": false, "MinSoundInterval": 2, "ShootEnabled": "loud"})");
    audio->ApplyRemoteConfigs();
    EXPECT_TRUE(audio->IsRemoteConfigApplied());
    AudioManager::PlaySound(SoundID::Shoot, false);
    EXPECT_FLOAT_EQ(LastSource().volume(), 0.25f);
    AudioManager::PlaySound(SoundID::HitObstacle, true);
    EXPECT_EQ(Playing(SoundID::HitObstacle), 0);
    EXPECT_EQ(device.played.size(), 1u);  // its preset is still felt
    // One second is enough for the first shot to end and exceeds the authored 0.1 s, so the
    // refusal that follows can come only from the remote interval of 2 s.
    Advance(1.0f);
    AudioManager::PlaySound(SoundID::Shoot, false);
    EXPECT_EQ(Playing(SoundID::Shoot), 0);  // two seconds apart now
}

// The light request 0.05 s after the first is the one that gets lost. The heavy one dominates, and
// the last light one comes about 0.1 s after it, so it is felt again.
TEST_F(AudioManagerTest, HapticsRepeatOnlyAfterTheMinimumIntervalUnlessDominating) {
    haptics->minHapticInterval = 0.1f;
    Advance(0.5f);
    HapticManager::DoHaptic(HapticPreset::LightImpact, false);
    Advance(0.05f);
    HapticManager::DoHaptic(HapticPreset::LightImpact, false);
    EXPECT_EQ(device.played.size(), 1u);
    HapticManager::DoHaptic(HapticPreset::HeavyImpact, true);
    EXPECT_EQ(device.played.size(), 2u);
    Advance(0.1f);
    HapticManager::DoHaptic(HapticPreset::LightImpact, false);
    EXPECT_EQ(device.played, (std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact,
                                                                 engine::HapticPreset::HeavyImpact,
                                                                 engine::HapticPreset::LightImpact}));
}

TEST_F(AudioManagerTest, AReactionIsHeardAndFelt) {
    auto& feelings = scene.CreateGameObject("FeelingsManager").AddComponent<FeelingsManager>();
    // Shoot has no preset of its own, so the single Success recorded must come from this argument.
    feelings.Reaction(SoundID::Shoot, HapticPreset::Success, true);
    EXPECT_EQ(Playing(SoundID::Shoot), 1);
    EXPECT_FLOAT_EQ(LastSource().pitch(), 1.0f);
    EXPECT_FALSE(LastSource().loop());
    EXPECT_EQ(device.played, std::vector<engine::HapticPreset>{engine::HapticPreset::Success});
}

TEST_F(AudioManagerTest, StopSoundReleasesTheFirstSourcePlayingIt) {
    AudioManager::PlaySound(SoundID::Shoot, true, 1.0f, true);
    // HitObstacle becomes the latest source, so stopping Shoot has to find its source by ID and
    // leave the newest one alone.
    AudioManager::PlaySound(SoundID::HitObstacle, true);
    AudioManager::StopSound(SoundID::Shoot);
    EXPECT_EQ(Playing(SoundID::Shoot), 0);
    EXPECT_EQ(Playing(SoundID::HitObstacle), 1);
}

TEST_F(AudioManagerTest, VibrationSwitchIsPersistedAndAnUnchangedValueTouchesNothing) {
    // Vibration is already on, so this must return before writing, which the missing key proves.
    // Switching it off then reaches both the store and the device, and even a dominating haptic is
    // withheld.
    HapticManager::SetIsVibrationEnabled(true);
    EXPECT_FALSE(store.HasKey("IsVibrationEnabled"));
    HapticManager::SetIsVibrationEnabled(false);
    EXPECT_EQ(store.GetInt("IsVibrationEnabled", -1), 0);
    EXPECT_FALSE(device.enabled);
    HapticManager::DoHaptic(HapticPreset::Success, true);
    EXPECT_TRUE(device.played.empty());
}

}  // namespace

#include "utilities/AudioManager.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/JsonLoading.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/HapticsService.h"
#include "engine/timer/TimerSystem.h"
#include "utilities/HapticManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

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
        engine::PlayerPrefs::UseStore(&store);
        engine::AudioClipLibrary::Load(engine::LoadJsonFile<std::vector<engine::SoundRecipe>>(
            std::filesystem::path(VR_SOURCE_DIR) / "content/configs/sound_recipes.json"));
        scene.AddSystem<engine::TimerSystem>();
        scene.MakeActive();
        haptics = &scene.CreateGameObject("HapticManager").AddComponent<HapticManager>();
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
        audio->audioConfigs.AudioClipDatas = {shoot, hit};
        audio->audioConfigs.MinSoundInterval = 0.1f;
        audio->Initialize();
    }
    ~AudioManagerTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) scene.Step(1.0f / 60.0f);
    }
    int Playing(SoundID id) const {
        int count = 0;
        for (engine::Transform* child : audio->transform().children()) {
            auto* source = child->gameObject().GetComponent<AudioSourceManager>();
            count += source && source->currentSoundID == id;
        }
        return count;
    }

    engine::MemoryStore store;
    engine::Scene scene;
    RecordingHaptics device;
    HapticManager* haptics = nullptr;
    AudioManager* audio = nullptr;
};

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
    for (int i = 0; i < 3; ++i) AudioManager::PlaySound(SoundID::Shoot, true);
    EXPECT_EQ(Playing(SoundID::Shoot), 3);
    EXPECT_EQ(audio->IdleSourceCount(), 0u);
    Advance(2.0f);
    EXPECT_EQ(Playing(SoundID::Shoot), 0);
    EXPECT_EQ(audio->IdleSourceCount(), 3u);
}

TEST_F(AudioManagerTest, AHapticPresetIsFeltEvenWithSoundOffAndASoundWithoutEntryDoesNothing) {
    AudioManager::SetIsSoundEnabled(false);
    AudioManager::PlaySound(SoundID::HitObstacle, true);
    EXPECT_EQ(Playing(SoundID::HitObstacle), 0);
    EXPECT_EQ(device.played, (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact}));

    AudioManager::SetIsSoundEnabled(true);
    AudioManager::PlaySound(SoundID::Fail, true);
    EXPECT_EQ(Playing(SoundID::Fail), 0);
    AudioManager::StopSound(SoundID::Fail);
}

TEST_F(AudioManagerTest, StopSoundReleasesTheFirstSourcePlayingIt) {
    AudioManager::PlaySound(SoundID::Shoot, true, 1.0f, true);
    AudioManager::PlaySound(SoundID::HitObstacle, true);
    AudioManager::StopSound(SoundID::Shoot);
    EXPECT_EQ(Playing(SoundID::Shoot), 0);
    EXPECT_EQ(Playing(SoundID::HitObstacle), 1);
}

TEST_F(AudioManagerTest, VibrationSwitchIsPersistedAndAnUnchangedValueTouchesNothing) {
    HapticManager::SetIsVibrationEnabled(true);
    EXPECT_FALSE(store.HasKey("IsVibrationEnabled"));
    HapticManager::SetIsVibrationEnabled(false);
    EXPECT_EQ(store.GetInt("IsVibrationEnabled", -1), 0);
    EXPECT_FALSE(device.enabled);
    HapticManager::DoHaptic(HapticPreset::Success, true);
    EXPECT_TRUE(device.played.empty());
}

}  // namespace

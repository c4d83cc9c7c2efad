#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(AudioClipLibraryTest, EveryClipHasItsLengthAndIsAudible) {
    struct Case {
        const char* name;
        float minSeconds;
        float maxSeconds;
    };
    const Case cases[] = {
        {"shot", 0.05f, 0.15f},   {"hit", 0.05f, 0.15f},     {"coin", 0.2f, 0.5f},
        {"click", 0.02f, 0.08f},  {"success", 0.6f, 1.2f},   {"fail", 0.6f, 1.2f},
        {"upgrade", 0.3f, 0.7f},  {"card", 0.08f, 0.25f},    {"explosion", 0.5f, 1.2f},
        {"break", 0.1f, 0.4f},    {"gate", 0.1f, 0.4f},      {"tick", 0.01f, 0.06f},
        {"pop", 0.04f, 0.15f},
    };
    EXPECT_EQ(AudioClipLibrary::Names().size(), std::size(cases));
    for (const Case& c : cases) {
        auto clip = AudioClipLibrary::Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->sampleRate(), AudioSynth::DefaultSampleRate);
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        double energy = 0;
        float peak = 0;
        for (float s : clip->samples()) {
            energy += s * s;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(std::sqrt(energy / clip->sampleCount()), 0.02) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_EQ(AudioClipLibrary::Get(c.name), clip);  // made once
    }
}

TEST(AudioClipLibraryTest, UnknownNameWarnsAndGivesNothing) {
    std::vector<std::string> warnings;
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning) warnings.emplace_back(line);
    });
    EXPECT_EQ(AudioClipLibrary::Get("kazoo"), nullptr);
    Log::RemoveListener(token);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kazoo"), std::string::npos);
}

TEST(AudioSynthTest, RendersTheSameClipEveryTimeAndKeepsHeadroom) {
    const SoundRecipe loud{"loud", {{SoundLayer::Wave::Square, 0, 0.1f, 200, 200, 0, 1, 3.0f},
                                    {SoundLayer::Wave::Noise, 0.05f, 0.1f, 3000, 3000, 0, 1, 3.0f}}};
    const auto a = AudioSynth::Render(loud, 8000);
    const auto b = AudioSynth::Render(loud, 8000);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_EQ(a->sampleCount(), 8000u * 15 / 100);
    float peak = 0;
    for (float s : a->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.9f, 1e-4f);
    EXPECT_EQ(AudioSynth::Render({"empty", {}})->sampleCount(), 0u);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { scene.MakeActive(); }

    AudioSource& MakeSource(const char* clip) {
        auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
        source.SetClip(AudioClipLibrary::Get(clip));
        return source;
    }
    // Steps the silent device in 1/60 s frames for `seconds`.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60) device.Update(1.0f / 60);
    }

    Scene scene;
    SilentAudioDevice device;
    bool opened = device.Open();
};

TEST_F(AudioSourceTest, PlaysToTheEndOnTheSilentDevice) {
    struct Case {
        const char* clip;
        float pitch;
    };
    for (const Case c : {Case{"coin", 1}, Case{"success", 1}, Case{"success", 2}, Case{"explosion", 0.5f}}) {
        AudioSource& source = MakeSource(c.clip);
        source.SetPitch(c.pitch);
        source.Play();
        const float duration = source.clipLength() / c.pitch;
        Run(duration * 0.9f);
        EXPECT_TRUE(source.isPlaying()) << c.clip << " at pitch " << c.pitch;
        EXPECT_NEAR(source.time(), duration * 0.9f * c.pitch, 1.0f / 30 * c.pitch) << c.clip;
        Run(duration * 0.1f + 1.0f / 30);
        EXPECT_FALSE(source.isPlaying()) << c.clip << " at pitch " << c.pitch;
        EXPECT_EQ(source.time(), 0);
    }
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingUntilStopped) {
    AudioSource& source = MakeSource("coin");
    source.SetLoop(true);
    source.Play();
    Run(source.clipLength() * 3.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), source.clipLength());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffOrWithoutAClipItDoesNotPlay) {
    AudioSource& source = MakeSource("coin");
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    AudioSource& empty = scene.CreateGameObject("Empty").AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(empty.clipLength(), 0);

    AudioSource& ending = MakeSource("click");
    ending.Play();
    ending.SetTime(1000);  // past the end
    EXPECT_FALSE(ending.isPlaying());
}

TEST_F(AudioSourceTest, MixerSumsSourcesWithVolume) {
    AudioSource& a = MakeSource("explosion");
    AudioSource& b = MakeSource("explosion");
    a.SetVolume(0.25f);
    b.SetVolume(0.25f);
    a.Play();
    std::vector<float> one(4096);
    AudioMixer::Mix(one.data(), static_cast<int>(one.size()), AudioSynth::DefaultSampleRate);
    a.Play();
    b.Play();
    std::vector<float> two(4096);
    AudioMixer::Mix(two.data(), static_cast<int>(two.size()), AudioSynth::DefaultSampleRate);
    float peak = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_NEAR(two[i], one[i] * 2, 1e-5f);
        peak = std::max(peak, std::abs(one[i]));
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_NEAR(a.time(), 4096.0f / AudioSynth::DefaultSampleRate, 1e-4f);
}

class FailingDevice : public AudioDevice {
public:
    bool Open() override { return false; }
    void Update(float) override { ++updates; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    int updates = 0;
};

TEST_F(AudioSourceTest, SystemFallsBackToSilenceWhenTheDeviceFails) {
    AudioSystem& audio = scene.AddSystem<AudioSystem>(std::make_unique<FailingDevice>());
    EXPECT_FALSE(audio.HasSound());
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&audio.device()), nullptr);
    AudioSource& source = MakeSource("click");
    source.Play();
    for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine

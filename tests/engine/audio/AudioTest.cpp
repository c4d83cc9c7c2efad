/*
 * Follows a sound from its recipe to the point where it is heard. AudioSynth turns a recipe into
 * samples, AudioClipLibrary hands out the resulting clips by name, and an AudioSource plays one
 * while a device or the mixer moves its position forward. The library is shared by all tests, so
 * each one that asks it for a clip loads the recipes first. Playback runs on a silent device
 * stepped by hand, which keeps the timing independent of real time and hardware.
 */
#include "engine/audio/AudioClip.h"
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
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Wave = SoundLayer::Wave;

// Recipes of the lengths the tests need: a short tap, a blip, a two-note jingle and a rumble.
std::vector<SoundRecipe> TestRecipes() {
    // The second and third numbers of a layer are its start and its length in seconds. A clip
    // lasts until its last layer ends, so blip takes 0.07 + 0.25 = 0.32 s and jingle 0.36 + 0.5 =
    // 0.86 s.
    return {
        {"tap", {{Wave::Sine, 0, 0.035f, 1500, 1000, 0.001f, 2, 0.5f}}},
        {"blip", {{Wave::Triangle, 0, 0.07f, 988, 988, 0.002f, 0.5f, 0.45f}, {Wave::Triangle, 0.07f, 0.25f, 1318, 1318, 0.002f, 1.5f, 0.45f}}},
        {"jingle", {{Wave::Triangle, 0, 0.4f, 523, 523, 0.005f, 1, 0.4f}, {Wave::Sine, 0.36f, 0.5f, 1046, 1046, 0.01f, 1.5f, 0.3f}}},
        {"rumble", {{Wave::Noise, 0, 0.8f, 2000, 150, 0.002f, 2, 0.8f}, {Wave::Sine, 0, 0.5f, 80, 30, 0.005f, 1.5f, 0.6f}}},
    };
}

TEST(AudioClipLibraryTest, SynthesisesEachLoadedRecipeOnceWhenFirstAskedFor) {
    AudioClipLibrary::Load(TestRecipes());
    struct Case {
        const char* name;
        float seconds;
    };
    for (const Case c : {Case{"tap", 0.035f}, Case{"blip", 0.32f}, Case{"jingle", 0.86f}, Case{"rumble", 0.8f}}) {
        EXPECT_TRUE(AudioClipLibrary::Contains(c.name));
        auto clip = AudioClipLibrary::Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->sampleRate(), AudioSynth::DefaultSampleRate);
        // The length is a whole number of samples, so it may differ from the recipe by up to one
        // sample period.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0f / AudioSynth::DefaultSampleRate) << c.name;
        EXPECT_EQ(AudioClipLibrary::Get(c.name), clip);  // made once
    }
}

TEST(AudioClipLibraryTest, LoadingAgainKeepsOnlyUnchangedClips) {
    AudioClipLibrary::Load(TestRecipes());
    const auto tap = AudioClipLibrary::Get("tap");
    const auto blip = AudioClipLibrary::Get("blip");
    std::vector<SoundRecipe> next = TestRecipes();
    next.erase(next.begin() + 3);  // no rumble any more
    // Erasing the last recipe leaves blip at index 1. Only its volume changes, so the new clip has
    // other samples but the same number of them.
    next[1].layers[0].volume = 0.2f;
    AudioClipLibrary::Load(next);
    // Comparing the pointers shows that an unchanged recipe keeps its very clip and is not
    // rendered into an equal copy.
    EXPECT_EQ(AudioClipLibrary::Get("tap"), tap);
    const auto quieter = AudioClipLibrary::Get("blip");
    ASSERT_NE(quieter, nullptr);
    EXPECT_NE(quieter, blip);
    EXPECT_NE(quieter->samples(), blip->samples());
    EXPECT_FALSE(AudioClipLibrary::Contains("rumble"));
    EXPECT_EQ(blip->sampleCount(), quieter->sampleCount()) << "a clip handed out earlier stays whole";
}

TEST(AudioClipLibraryTest, UnknownNameWarnsAndGivesNothing) {
    AudioClipLibrary::Load(TestRecipes());
    std::vector<std::string> warnings;
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning) warnings.emplace_back(line);
    });
    EXPECT_EQ(AudioClipLibrary::Get("kazoo"), nullptr);
    // The listener writes to a local vector, so it must be gone before the function can return,
    // and a failing ASSERT below would return early.
    Log::RemoveListener(token);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kazoo"), std::string::npos);
}

TEST(AudioSynthTest, RendersTheSameClipEveryTimeAndKeepsHeadroom) {
    // Two layers at volume 3 overlap between 0.05 and 0.1 s and would far exceed full scale, so
    // the result has to be brought down to a peak of 0.9. They end at 0.15 s, which is 1200
    // samples at 8000 per second.
    const SoundRecipe loud{"loud", {{SoundLayer::Wave::Square, 0, 0.1f, 200, 200, 0, 1, 3.0f},
                                    {SoundLayer::Wave::Noise, 0.05f, 0.1f, 3000, 3000, 0, 1, 3.0f}}};
    const auto a = AudioSynth::Render(loud, 8000);
    const auto b = AudioSynth::Render(loud, 8000);
    // The noise layer must come out the same each time too, or the two renders would differ.
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_EQ(a->sampleCount(), 8000u * 15 / 100);
    float peak = 0;
    for (float s : a->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.9f, 1e-4f);
    EXPECT_EQ(AudioSynth::Render({"empty", {}})->sampleCount(), 0u);
}

TEST(AudioClipTest, ALazyClipRendersOnceOnFirstReadAndKeepsTheLengthItSaid) {
    struct Case {
        std::size_t rendered;
        const char* why;
    };
    for (const Case c : {Case{4, "as long as it said"}, Case{2, "short: padded"}, Case{7, "long: cut"}}) {
        int renders = 0;
        // The clip states 4 samples at 1000 per second, 0.004 s, before its function has run.
        // Asking for the count or length must not run it, while the first call of samples() does,
        // and the later calls reuse that result.
        const AudioClip clip("lazy", 1000, 4, [&] {
            ++renders;
            return std::vector<float>(c.rendered, 0.5f);
        });
        EXPECT_EQ(clip.sampleCount(), 4u) << c.why;
        EXPECT_FLOAT_EQ(clip.length(), 0.004f) << c.why;
        EXPECT_EQ(renders, 0) << c.why;
        ASSERT_EQ(clip.samples().size(), 4u) << c.why;
        EXPECT_EQ(clip.samples()[1], 0.5f) << c.why;
        // Index 3 tells the cases apart: a render of only 2 samples is filled up with zeros there,
        // the longer ones have 0.5.
        EXPECT_EQ(clip.samples()[3], c.rendered >= 4 ? 0.5f : 0.0f) << c.why;
        EXPECT_EQ(renders, 1) << c.why;
    }
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        scene.MakeActive();
        AudioClipLibrary::Load(TestRecipes());
    }

    // Makes a new object in the scene for each call, and the scene owns the returned source. The
    // clip name must be one of the test recipes.
    AudioSource& MakeSource(const char* clip) {
        auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
        source.SetClip(AudioClipLibrary::Get(clip));
        return source;
    }
    // Steps the silent device in 1/60 s frames for `seconds`.
    void Run(float seconds) {
        // Runs whole frames, so a started frame counts in full: 0.4 s takes 24 of them. The small
        // margin keeps rounding in the summed t from adding one frame too many.
        for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60) device.Update(1.0f / 60);
    }

    Scene scene;
    SilentAudioDevice device;
    // Members are initialised in the order they are declared, so this must stay below device,
    // which is opened here before the constructor body runs.
    bool opened = device.Open();
};

TEST_F(AudioSourceTest, PlaysToTheEndOnTheSilentDevice) {
    struct Case {
        const char* clip;
        float pitch;
    };
    for (const Case c : {Case{"blip", 1}, Case{"jingle", 1}, Case{"jingle", 2}, Case{"rumble", 0.5f}}) {
        AudioSource& source = MakeSource(c.clip);
        source.SetPitch(c.pitch);
        source.Play();
        // Pitch shortens the playing time but time() counts in clip seconds: jingle at pitch 2 is
        // over after 0.43 s, and its position moves 2 s per second. The tolerance is two frames,
        // scaled in the same way.
        const float duration = source.clipLength() / c.pitch;
        Run(duration * 0.9f);
        EXPECT_TRUE(source.isPlaying()) << c.clip << " at pitch " << c.pitch;
        EXPECT_NEAR(source.time(), duration * 0.9f * c.pitch, 1.0f / 30 * c.pitch) << c.clip;
        // Two extra frames make up for rounding to whole frames, so that the end is really passed.
        Run(duration * 0.1f + 1.0f / 30);
        EXPECT_FALSE(source.isPlaying()) << c.clip << " at pitch " << c.pitch;
        EXPECT_EQ(source.time(), 0);
    }
}

TEST_F(AudioSourceTest, UnheardASoundPlaysItsLengthWithoutBeingSynthesised) {
    bool rendered = false;
    // Half the sample rate as the sample count makes a clip of 0.5 s. The silent device needs only
    // that length, so the function that would render it must never run.
    auto clip = std::make_shared<const AudioClip>("unheard", AudioSynth::DefaultSampleRate, AudioSynth::DefaultSampleRate / 2, [&] {
        rendered = true;
        return std::vector<float>{};
    });
    AudioSource& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    Run(0.4f);
    EXPECT_TRUE(source.isPlaying());
    Run(0.1f + 1.0f / 30);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(rendered);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingUntilStopped) {
    AudioSource& source = MakeSource("blip");
    source.SetLoop(true);
    source.Play();
    // Three and a half rounds of 0.32 s end in the middle of the fourth, so the position must have
    // wrapped to below the clip length.
    Run(source.clipLength() * 3.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), source.clipLength());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffOrWithoutAClipItDoesNotPlay) {
    AudioSource& source = MakeSource("blip");
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    AudioSource& empty = scene.CreateGameObject("Empty").AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(empty.clipLength(), 0);

    AudioSource& ending = MakeSource("tap");
    ending.Play();
    // The jump ends playback at once, with no device update in between.
    ending.SetTime(1000);  // past the end
    EXPECT_FALSE(ending.isPlaying());
}

TEST_F(AudioSourceTest, MixerSumsSourcesWithVolume) {
    AudioSource& a = MakeSource("rumble");
    AudioSource& b = MakeSource("rumble");
    a.SetVolume(0.25f);
    b.SetVolume(0.25f);
    a.Play();
    std::vector<float> one(4096);
    AudioMixer::Mix(one.data(), static_cast<int>(one.size()), AudioSynth::DefaultSampleRate);
    // Playing again rewinds to the start. Otherwise a would go on from sample 4096, and the second
    // mix would not be twice the first.
    a.Play();
    b.Play();
    std::vector<float> two(4096);
    AudioMixer::Mix(two.data(), static_cast<int>(two.size()), AudioSynth::DefaultSampleRate);
    float peak = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_NEAR(two[i], one[i] * 2, 1e-5f);
        peak = std::max(peak, std::abs(one[i]));
    }
    // Two silent buffers would also pass the comparison above, so the sound must be audible.
    EXPECT_GT(peak, 0.05f);
    EXPECT_NEAR(a.time(), 4096.0f / AudioSynth::DefaultSampleRate, 1e-4f);
}

// Refuses to open, as on a machine without sound output.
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
    AudioSource& source = MakeSource("tap");
    source.Play();
    // Run is not used here, so only the system's own replacement device can move the source on.
    // Ten frames are 0.167 s, well past the 0.035 s of tap.
    for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine

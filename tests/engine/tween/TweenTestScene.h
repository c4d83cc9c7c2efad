#pragma once
// A scene with a TweenSystem, stepped in frames of exact binary fractions so that the times
// tweens see add up without rounding.

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

class TweenTestScene : public ::testing::Test {
protected:
    static constexpr float Frame = 0.125f;

    void SetUp() override {
        engine::Time::Reset();
        engine::Random::Seed(7);
        scene.MakeActive();
        scene.AddSystem<engine::TweenSystem>();
    }
    void TearDown() override { engine::Time::Reset(); }

    void Run(float seconds, float frame = Frame) {
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) scene.Step(frame);
    }

    engine::Scene scene;
};

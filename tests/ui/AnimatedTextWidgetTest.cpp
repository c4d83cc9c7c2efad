#include "ui/AnimatedTextWidget.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float Frame = 0.0625f;

// "Héllo" typed at 0.25 s a character after a delay of 0.5 s and held 0.5 s: the first
// character shows one interval after the delay, at 0.75 s.
class AnimatedTextWidgetTest : public ::testing::Test {
protected:
    AnimatedTextWidgetTest() {
        engine::Time::Reset();
        scene.MakeActive();
        engine::GameObject& object = scene.CreateGameObject("Typed");
        object.SetActive(false);
        label = &object.AddComponent<engine::Text>();
        label->SetText("Héllo");
        widget = &object.AddComponent<AnimatedTextWidget>();
        widget->timePerCharacter = 0.25f;
        widget->startDelay = 0.5f;
        widget->endDelay = 0.5f;
        widget->OnAnimationFinished.Subscribe([this] { ++finished; });
    }
    ~AnimatedTextWidgetTest() override { engine::Time::Reset(); }

    // The label after each quarter second, starting now.
    std::vector<std::string> Watch(float seconds) {
        std::vector<std::string> seen;
        for (int frame = 1; frame * Frame <= seconds + 1e-6f; ++frame) {
            scene.Step(Frame);
            if (frame % 4 == 0) seen.push_back(label->text());
        }
        return seen;
    }

    engine::Scene scene;
    engine::Text* label = nullptr;
    AnimatedTextWidget* widget = nullptr;
    int finished = 0;
};

TEST_F(AnimatedTextWidgetTest, TypesOneCharacterAtATimeThenStartsOverWhenLooping) {
    widget->gameObject().SetActive(true);
    EXPECT_EQ(label->text(), "");
    const std::vector<std::string> seen = Watch(3.0f);
    // Typed out by 1.75 s, held to 2.5 s (the delays and one interval past the last character),
    // then typing again from nothing.
    const std::vector<std::string> expected{"", "", "H", "Hé", "Hél", "Héll", "Héllo", "Héllo", "Héllo", "Héllo", "", ""};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatedTextWidgetTest, WithoutLoopTheFullTextStays) {
    widget->loop = false;
    widget->startOnEnable = false;
    widget->gameObject().SetActive(true);
    EXPECT_FALSE(widget->IsAnimating());
    widget->StartAnimation();
    Watch(4.0f);
    EXPECT_EQ(label->text(), "Héllo");
    EXPECT_FALSE(widget->IsAnimating());
    EXPECT_EQ(finished, 1);
}

}  // namespace

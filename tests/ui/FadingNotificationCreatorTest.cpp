/*
 * Exercises the creator that shows short rising, fading texts at points in the world. One item
 * template is written to a temporary folder, loaded and shared by the tests, and each test gets
 * its own scene and creator. Requests go through ShowNotification, frames are stepped by hand, and
 * the resulting items are read back from the creator's list, where finished ones stay to be used
 * again. Completion callbacks count into integers that belong to the test.
 */
#include "ui/FadingNotificationCreator.h"

#include "combat/WorldLabel.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/FadingNotificationItemWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Exact in binary, so the template's 0.5 s of motion is exactly 32 frames and the test can tell
// the last frame from the one after it.
constexpr float Frame = 1.0f / 64.0f;

// Both statics are set up on the first call and kept for later ones. The registry comes first
// because the library is built on it, and statics are destroyed in reverse order, so the registry
// also outlives the library.
const engine::TemplateLibrary& NotificationTemplates() {
    static engine::TypeRegistry registry;
    static engine::TemplateLibrary library = [] {
        registry.Register<WorldLabel, engine::Component>("WorldLabel");
        registry.Register<FadingNotificationItemWorld, engine::Component>("FadingNotificationItemWorld");
        // One folder per process (ctest runs a program's tests side by side), gone once loaded.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("volleyrun_test_notification_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // LoadFolder reads the file.
        std::ofstream(folder / "WorldMoney.json") << R"({
            "components": [{"type": "WorldLabel"},
                           {"type": "FadingNotificationItemWorld", "fields": {"text": "", "motionDuration": 0.5}}]
        })";
        engine::TemplateLibrary loaded(registry);
        loaded.LoadFolder(folder);
        std::filesystem::remove_all(folder);
        return loaded;
    }();
    return library;
}

class FadingNotificationCreatorTest : public ::testing::Test {
protected:
    using Space = FadingNotificationCreator::CreationSpace;

    FadingNotificationCreatorTest() {
        engine::Time::Reset();
        scene.MakeActive();
        creator = &scene.CreateGameObject("Notifications").AddComponent<FadingNotificationCreator>();
        creator->templateLibrary = &NotificationTemplates();
        // The name is that of the template file without its extension.
        creator->fadingNotificationItems = {"WorldMoney"};
        // Texts start at y = 1 in these tests, so one that rises by 2 stays between 1 and 3.
        creator->hoverDistance = 2.0f;
        creator->Initialize();
    }
    ~FadingNotificationCreatorTest() override { engine::Time::Reset(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.Step(Frame);
    }
    // The callback holds a reference to the counter, which therefore has to outlive the steps in
    // which the item may still finish.
    void Show(const std::string& text, bool force, int& completions) {
        creator->ShowNotification(text, {0, 1, 0}, {0, 1, 0}, Space::World, force, [&completions] { ++completions; });
    }
    // The index has to be below Items().size(). The cast to a reference throws if the item is of
    // another kind, instead of reading it wrongly.
    const FadingNotificationItemWorld& Item(std::size_t i) const {
        return dynamic_cast<const FadingNotificationItemWorld&>(*creator->Items()[i]);
    }

    engine::Scene scene;
    FadingNotificationCreator* creator = nullptr;
};

// Three frames, about 0.05 s, are too short a gap for a second unforced request. It gets no item,
// but its completion runs inside the call, so a caller waiting for it is not left hanging. The
// first text and its pending completion stay untouched.
TEST_F(FadingNotificationCreatorTest, TheFirstRequestShowsAndATooQuickSecondOneOnlyCompletes) {
    int first = 0;
    int second = 0;
    Show("+10", false, first);
    ASSERT_EQ(creator->Items().size(), 1u);
    EXPECT_EQ(Item(0).text->text, "+10");
    Step(3);
    Show("+20", false, second);
    EXPECT_EQ(second, 1) << "dropped, but its completion still ran";
    EXPECT_EQ(creator->Items().size(), 1u);
    EXPECT_EQ(Item(0).text->text, "+10");
    EXPECT_EQ(first, 0);

    int forced = 0;
    Show("+30", true, forced);
    EXPECT_EQ(creator->Items().size(), 2u) << "a forced one shows however soon";
}

TEST_F(FadingNotificationCreatorTest, AnItemRisesFadesAndEndsAfterItsDurationThenIsReused) {
    int completions = 0;
    Show("+10", true, completions);
    // Held through the whole test: the second request has to revive this same object, so the list
    // stays at one item and this reference is alive again.
    const FadingNotificationItemWorld& item = Item(0);
    Step(16);  // a quarter of a second
    EXPECT_GT(item.transform().position().y, 1.0f);
    EXPECT_LT(item.transform().position().y, 3.0f);
    EXPECT_LT(item.text->color.a, 1.0f);
    Step(16);  // exactly the duration: still on its last step
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(item.IsAlive());
    Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(item.IsAlive());
    Step(10);
    EXPECT_EQ(completions, 1) << "once";

    int again = 0;
    Show("+5", true, again);
    EXPECT_EQ(creator->Items().size(), 1u) << "the finished item came back";
    EXPECT_TRUE(item.IsAlive());
    // Reuse has to undo the fade left over from the first run.
    EXPECT_EQ(item.text->color.a, 1.0f);
}

// Things that pay at once, or one just after the other, put their texts one above the other,
// and the texts keep their distance however their rises differ; a text far enough away is
// left where it is.
TEST_F(FadingNotificationCreatorTest, WorldTextsThatPayTogetherStackAndNeverCross) {
    // The second text is 0.5 from the first, inside the radius of 2, so it moves up by one spacing
    // from y = 1 to 2. The one at x = 3 is at least 2.5 away from both and keeps its height.
    creator->stackSpacing = 1.0f;
    creator->stackRadius = 2.0f;
    // Taking the last item as the new one works because no text finishes before the third is
    // shown, so none is reused. The curve is set before the item's first step.
    auto show = [&](const glm::vec3& at) {
        creator->ShowNotification("10", at, {0, 1, 0}, Space::World, true);
        FadingNotificationItemBase* item = creator->Items().back().get();
        // Slow at first, as the game's texts rise: an older text below catches up with a newer one.
        item->motionCurve = engine::Ease::InQuad;
        return &dynamic_cast<const FadingNotificationItemWorld&>(*item);
    };
    const FadingNotificationItemWorld* first = show({0, 1, 0});
    const FadingNotificationItemWorld* second = show({0.5f, 1, 0});
    const FadingNotificationItemWorld* apart = show({3, 1, 0});
    EXPECT_FLOAT_EQ(second->transform().position().y, 2.0f) << "above the first";
    EXPECT_FLOAT_EQ(apart->transform().position().y, 1.0f) << "too far away to stack";
    Step(4);
    // Asked for at the first text's spot, but the second already stands above that one, so the
    // third has to clear the second.
    const FadingNotificationItemWorld* third = show({0, 1, 0});
    EXPECT_GE(third->transform().position().y, second->transform().position().y + 1.0f)
        << "above the last live one near it";

    // Forty frames outlast all the texts. With a rise of 2 × t², the second would gain about 0.44
    // on the third, shown four frames later, and a gap of 1 would shrink to 0.56 if nothing held
    // them apart. Pairs are compared only while both are alive, with a small allowance for
    // rounding.
    for (int frame = 0; frame < 40; ++frame) {
        Step(1);
        const float firstY = first->transform().position().y;
        const float secondY = second->transform().position().y;
        const float thirdY = third->transform().position().y;
        if (second->IsAlive() && first->IsAlive()) {
            EXPECT_GE(secondY - firstY, 1.0f - 1e-4f) << "frame " << frame;
        }
        if (third->IsAlive() && second->IsAlive()) {
            EXPECT_GE(thirdY - secondY, 1.0f - 1e-4f) << "frame " << frame;
        }
    }
}

}  // namespace

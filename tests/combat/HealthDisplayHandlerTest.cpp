/*
 * Follows a health bar from set-up to death or destruction. Initialize finds the filled image
 * among the children, shows the bar and subscribes to the health; after that each hit sets the
 * fill to the current health over the maximum. A Health is shared and can outlive its bar, so the
 * tests count its subscribers to see that the handler lets go when the health dies, is replaced,
 * or the bar is destroyed.
 */
#include "combat/HealthDisplayHandler.h"

#include "combat/Health.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

engine::Image& AddImage(engine::GameObject& object, engine::Image::Type type) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetType(type);
    return image;
}

// A bar object whose children are: no image, a simple image, then the filled bar.
class HealthDisplayHandlerTest : public ::testing::Test {
protected:
    // The references are bound in the order the members are declared: the scene first, then the
    // bar made in it, then the handler on the bar. Keep that order.
    HealthDisplayHandlerTest()
        : bar(scene.CreateGameObject("HealthBar")), handler(bar.AddComponent<HealthDisplayHandler>()) {
        scene.CreateGameObject("Frame", &bar.transform());
        AddImage(scene.CreateGameObject("Background", &bar.transform()), engine::Image::Type::Simple);
        fill = &AddImage(scene.CreateGameObject("Fill", &bar.transform()), engine::Image::Type::Filled);
        // Starts hidden, so a visible bar later is the work of Initialize.
        bar.SetActive(false);
    }

    engine::Scene scene;
    engine::GameObject& bar;
    HealthDisplayHandler& handler;
    engine::Image* fill = nullptr;
};

TEST_F(HealthDisplayHandlerTest, FindsTheFilledChildAndFollowsTheHealthUntilItDies) {
    auto health = std::make_shared<Health>(10.0f);
    handler.Initialize(health);
    ASSERT_TRUE(handler.IsInitialized());
    EXPECT_EQ(handler.HealthFillImage(), fill);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "the bar is not redrawn before the first damage";

    health->Damage(4.0f);
    // (10 - 4) / 10 = 0.6.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);

    health->Damage(6.0f);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(handler.enabled());
    EXPECT_EQ(health->OnHealthUpdated.SubscriberCount(), 0u);
    EXPECT_EQ(health->OnDie.SubscriberCount(), 0u);
}

// The bar stays as hidden as the fixture left it.
TEST_F(HealthDisplayHandlerTest, WithoutAHealthNothingIsShown) {
    handler.Initialize(nullptr);
    EXPECT_FALSE(handler.IsInitialized());
    EXPECT_FALSE(bar.activeSelf());
}

TEST_F(HealthDisplayHandlerTest, ReinitialisingStopsFollowingTheOldHealth) {
    auto first = std::make_shared<Health>(10.0f);
    auto second = std::make_shared<Health>(4.0f);
    handler.Initialize(first);
    handler.Initialize(second);
    EXPECT_EQ(first->OnHealthUpdated.SubscriberCount(), 0u);
    second->Damage(1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    // The fill stands at 3 / 4 from the second health; were the first still followed, this hit
    // would move it to 5 / 10.
    first->Damage(5.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
}

TEST_F(HealthDisplayHandlerTest, DestroyingTheBarUnsubscribesFromTheHealth) {
    auto health = std::make_shared<Health>(10.0f);
    handler.Initialize(health);
    // From here on the fixture's bar, handler and fill refer to destroyed objects and must not be
    // used.
    scene.DestroyImmediate(bar);
    EXPECT_EQ(health->OnHealthUpdated.SubscriberCount(), 0u);
    health->Damage(10.0f);  // must not reach the destroyed bar
    EXPECT_FALSE(health->IsAlive());
}

}  // namespace

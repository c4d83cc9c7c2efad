#include "combat/HealthDisplayHandler.h"

#include "combat/Health.h"
#include "combat/IFillImage.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FakeImage : public IFillImage {
public:
    explicit FakeImage(bool filled) : _filled(filled) {}
    bool IsFilledKind() const override { return _filled; }
    float FillAmount() const override { return _fill; }
    void SetFillAmount(float amount) override { _fill = amount; }

private:
    bool _filled;
    float _fill = 1.0f;
};

// A bar object whose children are: no image, a simple image, then the filled bar.
class HealthDisplayHandlerTest : public ::testing::Test {
protected:
    HealthDisplayHandlerTest()
        : bar(scene.CreateGameObject("HealthBar")), handler(bar.AddComponent<HealthDisplayHandler>()) {
        scene.CreateGameObject("Frame", &bar.transform());
        scene.CreateGameObject("Background", &bar.transform()).AddComponent<FakeImage>(false);
        fill = &scene.CreateGameObject("Fill", &bar.transform()).AddComponent<FakeImage>(true);
        bar.SetActive(false);
    }

    engine::Scene scene;
    engine::GameObject& bar;
    HealthDisplayHandler& handler;
    FakeImage* fill = nullptr;
};

TEST_F(HealthDisplayHandlerTest, FindsTheFilledChildAndFollowsTheHealthUntilItDies) {
    auto health = std::make_shared<Health>(10.0f);
    handler.Initialize(health);
    ASSERT_TRUE(handler.IsInitialized());
    EXPECT_EQ(handler.HealthFillImage(), fill);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f) << "the bar is not redrawn before the first damage";

    health->Damage(4.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);

    health->Damage(6.0f);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(handler.enabled());
    EXPECT_EQ(health->OnHealthUpdated.SubscriberCount(), 0u);
    EXPECT_EQ(health->OnDie.SubscriberCount(), 0u);
}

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
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    first->Damage(5.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
}

TEST_F(HealthDisplayHandlerTest, DestroyingTheBarUnsubscribesFromTheHealth) {
    auto health = std::make_shared<Health>(10.0f);
    handler.Initialize(health);
    scene.DestroyImmediate(bar);
    EXPECT_EQ(health->OnHealthUpdated.SubscriberCount(), 0u);
    health->Damage(10.0f);  // must not reach the destroyed bar
    EXPECT_FALSE(health->IsAlive());
}

}  // namespace

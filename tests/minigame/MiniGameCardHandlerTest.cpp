/*
 * Feeds scripted pointer events to a card handler and checks which card it holds, where that card
 * ends up and which presses it ignores. The fixture builds a level with one mini game, enables it,
 * lays three cards on the table and points a camera at them. Tests project world points to the
 * screen, pass them to engine::Input and step the scene, so the handler meets them as it would in
 * play. Objects created or moved by hand are synced to the physics world before they are pressed.
 */
#include "minigame/MiniGameCardHandler.h"

#include "MiniGameTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/TagsAndLayers.h"
#include "minigame/ChipCard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using minigame_test::MakeSkill;
using minigame_test::MiniGameTest;
using minigame_test::TestLevel;

// A mini game entered with three cards on its table, seen by a camera behind and above it.
class MiniGameCardHandlerTest : public MiniGameTest {
protected:
    MiniGameCardHandlerTest() {
        for (const char* name : {"Fire", "Ice", "Bolt"}) skills.push_back(MakeSkill(name, SkillTier::Epic));
        built = Build({20, 0}, {1});
        miniGame = built.miniGames[0];
        const glm::vec3 table = miniGame->CardPlacementMidPoint()->transform().position();
        camera = &CameraLookingAt(table, table + glm::vec3(0, 7, -9));
        float stationary = 0;
        std::vector<SkillBase*> consumed;
        miniGame->EnableMiniGame(stationary, consumed);
        miniGame->UpdateCanActivateSkill(true);
        miniGame->PlaceChipCards({&skills[0], &skills[1], &skills[2]});
        handler = miniGame->cardHandler.get();
        // The cards were only just placed, so their colliders' positions are pushed to the physics
        // world before any test presses on them.
        scene.GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    }

    ChipCard& Card(std::size_t i) { return *miniGame->PlacedCards()[i]; }
    glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
    // One frame with this frame's pointer events.
    void Frame(const std::function<void()>& feed) {
        // The order matters: BeginFrame opens the frame's input, the events go in, and only then
        // does the scene step, so the handler sees them in that same step. The step length needs
        // its namespace because this method's name hides it.
        engine::Input::BeginFrame();
        feed();
        scene.Step(minigame_test::Frame);
    }
    void Press(glm::vec2 at, int finger = 0) { Frame([&] { engine::Input::PointerPressed(at.x, at.y, finger); }); }
    void Move(glm::vec2 at, int finger = 0) { Frame([&] { engine::Input::PointerMoved(at.x, at.y, finger); }); }
    void Release(glm::vec2 at, int finger = 0) { Frame([&] { engine::Input::PointerReleased(at.x, at.y, finger); }); }
    // Slides the finger from one point to another over a number of frames.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 30) {
        // The count starts at 1 because the finger is already at the first point. With 30 frames
        // the first move covers 1/30 of the way and the last lands exactly on the target. The cast
        // keeps the division from truncating to 0.
        for (int i = 1; i <= frames; ++i) Move(glm::mix(from, to, static_cast<float>(i) / frames));
    }

    // The cards refer to these elements by address, so the vector must not grow or be replaced
    // once they are placed.
    std::vector<SkillBase> skills;
    TestLevel built;
    ChipMiniGame* miniGame = nullptr;
    MiniGameCardHandler* handler = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MiniGameCardHandlerTest, APickedCardFollowsTheFingerAndSlidesBackWhenDroppedElsewhere) {
    ChipCard& card = Card(0);
    const glm::vec3 home = card.transform().position();
    const glm::vec2 from = ScreenOf(home);
    Press(from);
    EXPECT_TRUE(handler->IsHoldingCard());
    EXPECT_EQ(handler->CurrentCard(), &card);
    // A spot 1.5 units past the third card, on the side away from the camera, where there is no
    // slot to take the card.
    const glm::vec3 over = Card(2).transform().position() + glm::vec3(0, 0, 1.5f);
    Drag(from, ScreenOf(over));
    // Lifted off the table, on its way to the finger.
    EXPECT_GT(card.transform().position().y, home.y + 0.3f);
    EXPECT_GT(card.transform().position().x, home.x + 1.0f);
    Release(ScreenOf(over));
    EXPECT_FALSE(handler->IsHoldingCard());
    // Still going home: another press picks nothing.
    Press(ScreenOf(Card(1).transform().position()));
    EXPECT_FALSE(handler->IsHoldingCard());
    Release(ScreenOf(Card(1).transform().position()));
    // The return began with the release, and the ignored tap has already used two of its frames,
    // so one full duration is enough to finish it.
    Run(MiniGameCardHandler::ReturnDuration);
    EXPECT_NEAR(glm::distance(card.transform().position(), home), 0.0f, 1e-3f);
    EXPECT_EQ(handler->CurrentCard(), nullptr);
    EXPECT_TRUE(card.IsActive());
}

TEST_F(MiniGameCardHandlerTest, AQuickTapOnATableCardLeavesItOnTheTable) {
    ChipCard& card = Card(2);
    const glm::vec3 home = card.transform().position();
    const glm::vec2 at = ScreenOf(home);
    // Both events arrive in one frame, so the handler must pick the card up and let it go without
    // ever seeing a frame with the finger resting.
    Frame([&] {
        engine::Input::PointerPressed(at.x, at.y);
        engine::Input::PointerReleased(at.x, at.y);
    });
    Run(MiniGameCardHandler::ReturnDuration);
    EXPECT_TRUE(card.IsActive());
    EXPECT_NEAR(glm::distance(card.transform().position(), home), 0.0f, 1e-3f);
    EXPECT_EQ(handler->CurrentCard(), nullptr);
}

TEST_F(MiniGameCardHandlerTest, ADropOnTheGunLayerWithoutAGunKeepsTheCardInHand) {
    // A stray box on the slots' layer, over the table, with no gun above it.
    const glm::vec3 over = Card(2).transform().position() + glm::vec3(0, 0.5f, 1.5f);
    engine::GameObject& stray = scene.CreateGameObject("Stray");
    stray.SetLayer(TagsAndLayers::MainGunLayerIndex());
    stray.transform().SetPosition(over);
    auto& box = stray.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({1.5f, 1.5f, 1.5f});
    // The box was added after the fixture's own sync, so it needs another one to be hit by the
    // drop.
    scene.GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    ChipCard& card = Card(0);
    const glm::vec2 from = ScreenOf(card.transform().position());
    Press(from);
    Drag(from, ScreenOf(over));
    Release(ScreenOf(over));
    // Hitting the layer alone is not a placement, but it is not a miss either: the card stays held
    // even though the finger is up.
    EXPECT_TRUE(handler->IsHoldingCard());
    EXPECT_EQ(handler->CurrentCard(), &card);
    EXPECT_TRUE(card.IsActive());
}

TEST_F(MiniGameCardHandlerTest, APressOnAnEmptyTableSpotPicksNothing) {
    const glm::vec3 gap = (Card(0).transform().position() + Card(1).transform().position()) * 0.5f;
    Press(ScreenOf(gap));
    EXPECT_FALSE(handler->IsHoldingCard());
    // Sliding onto a card with the finger already down must not pick it either; only a press that
    // starts on a card does.
    Drag(ScreenOf(gap), ScreenOf(Card(2).transform().position()));
    Release(ScreenOf(Card(2).transform().position()));
    EXPECT_EQ(handler->CurrentCard(), nullptr);
}

TEST_F(MiniGameCardHandlerTest, ASecondFingerChangesNothing) {
    ChipCard& card = Card(0);
    const glm::vec2 from = ScreenOf(card.transform().position());
    Press(from);
    const glm::vec2 other = ScreenOf(Card(2).transform().position());
    // Finger 1 goes through a whole press, move and release over another card while finger 0 is
    // still down. It may neither swap the held card nor drop it.
    Press(other, 1);
    Move(other, 1);
    Release(other, 1);
    EXPECT_TRUE(handler->IsHoldingCard());
    EXPECT_EQ(handler->CurrentCard(), &card);
    EXPECT_TRUE(Card(2).IsActive());
}

TEST_F(MiniGameCardHandlerTest, APressOnTheScreenUiNeverPicksACard) {
    engine::GameObject& canvasObject = scene.CreateGameObject("Overlay");
    canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& cover = scene.CreateGameObject("Cover", &canvasObject.transform());
    // Stretched over the whole canvas, the image lies between the finger and every card, so the
    // press belongs to the UI. The same press without it picks the card, as the first test shows.
    engine::RectTransform::Of(cover).StretchToParent();
    cover.AddComponent<engine::Image>();
    Press(ScreenOf(Card(0).transform().position()));
    EXPECT_FALSE(handler->IsHoldingCard());
}

TEST_F(MiniGameCardHandlerTest, AnInactiveHandlerIgnoresThePointer) {
    miniGame->DisableMiniGame();
    Step(1);
    // This second mini game gets a card but is never enabled, so its handler has to leave the
    // press alone.
    TestLevel other = Build({20, 0}, {1});
    ChipMiniGame& idle = *other.miniGames[0];
    scene.GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    idle.PlaceChipCards({&skills[0]});
    Press(ScreenOf(idle.PlacedCards()[0]->transform().position()));
    EXPECT_FALSE(idle.cardHandler->IsHoldingCard());
}

TEST_F(MiniGameCardHandlerTest, TappingACardOffTheTableSendsItBackToItsPlace) {
    ChipCard& card = Card(1);
    const glm::vec3 home = card.transform().localPosition();
    std::vector<SkillBase*> takenBack;
    ChipCard::OnSkillDeactivateRequested.Subscribe(*miniGame, [&](SkillBase& skill) { takenBack.push_back(&skill); });
    // As if it sat in a slot.
    ASSERT_TRUE(card.RequestActivation());
    card.transform().SetPosition(card.transform().position() + glm::vec3(0, 0.5f, -2));
    scene.GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    // Projected after the move, since the press has to land where the card is now and not on its
    // old place.
    const glm::vec2 at = ScreenOf(card.transform().position());
    Press(at);
    Release(at);
    EXPECT_FALSE(handler->IsHoldingCard());
    EXPECT_EQ(takenBack, std::vector<SkillBase*>{&skills[1]});
    EXPECT_TRUE(card.IsActive());
    Run(0.35f);
    EXPECT_NEAR(glm::distance(card.transform().localPosition(), home), 0.0f, 1e-3f);
    // The event is static and outlives the test, while the subscribed lambda writes to a local
    // vector, so the subscription has to end here.
    ChipCard::OnSkillDeactivateRequested.Unsubscribe(*miniGame);
}

}  // namespace

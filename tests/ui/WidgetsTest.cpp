/*
 * Checks the small interface widgets one by one: buttons, toggles, the shine, two-colour graphics,
 * the tapping hand and the cursor. They stand in a bare test scene with the tween and event
 * systems, where each step opens an input frame, feeds it at most one pointer event and advances
 * the scene by a fixed time. Tests press and release at a screen point and read back scale,
 * colour, sprite or mesh. Timed effects are checked by counting frames, so the expected values
 * depend on the frame length.
 */
#include "engine/ui/UiTestScene.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMesh.h"
#include "game/GameConfigs.h"
#include "ui/GenericButton.h"
#include "ui/GenericExtendedButton.h"
#include "ui/ImageCursorWidget.h"
#include "ui/ImageDoubleColor.h"
#include "ui/ImageToggle.h"
#include "ui/ShadowDoubleColor.h"
#include "ui/TutorialTapWidget.h"
#include "ui/UGUIShineEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::test::RectLayout;

// At this rate 15 frames are a quarter of a second and 30 are half, which is how the step counts
// below translate into times.
constexpr float Frame = 1.0f / 60.0f;
// A control in the middle of the 540 × 960 screen.
const RectLayout Centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}};
// Half of 540 × 960, the point where a control laid out with Centre sits, and the default place to
// press.
constexpr glm::vec2 Middle{270, 480};

class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() {
        engine::Time::Reset();
        ui.scene.AddSystem<engine::TweenSystem>();
        ui.scene.AddSystem<engine::UiEventSystem>(ui.scene);
    }

    // The event is fed after BeginFrame and before the scene step, so the widgets see it in this
    // very frame. An empty function tests as false, which makes a plain Step() a frame without
    // input.
    void Step(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        ui.scene.Step(Frame);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Takes a whole frame, as Release does, so a press followed by a release spans two.
    void Press(glm::vec2 at = Middle) {
        Step([&] { engine::Input::PointerPressed(at.x, at.y); });
    }
    void Release(glm::vec2 at = Middle) {
        Step([&] { engine::Input::PointerReleased(at.x, at.y); });
    }
    static const engine::Sprite* Sprite(const char* name) { return engine::SpriteAtlas::Instance().Find(name); }

    engine::test::UiTestScene ui;
};

// Each kind of control the screens use, with what it takes to stand one up.
struct PressCase {
    const char* name;
    // Adds the control to an object that already has its image.
    std::function<engine::Selectable&(engine::GameObject&)> make;
    // CurrentScaleFactor is read through each concrete class, so every case casts to its own type.
    // That holds because the function only receives the control that the same case made.
    std::function<float(const engine::Selectable&)> factor;
};

class PressScaleTest : public WidgetsTest, public ::testing::WithParamInterface<PressCase> {};

// The resting scale of 2 shows that the press factor multiplies the authored scale instead of
// replacing it: pressed, the control settles at 2 × 0.92 = 1.84, and it returns to 2 on release.
TEST_P(PressScaleTest, APressedControlEasesToItsPressScaleAndBackWhenReleased) {
    engine::GameObject& object = ui.Rect("Control", Centre);
    object.transform().SetLocalScale(glm::vec3(2.0f));  // its resting scale, as authored
    object.AddComponent<engine::Image>();
    engine::Selectable& control = GetParam().make(object);
    Step();
    Press();
    // Four frames into the press the factor has to lie strictly between rest and full press, which
    // proves that it eases and does not jump.
    Steps(3);
    const float early = GetParam().factor(control);
    EXPECT_LT(early, 1.0f);
    EXPECT_GT(early, GenericButton::PressScaleFactor);
    Steps(30);
    EXPECT_FLOAT_EQ(GetParam().factor(control), GenericButton::PressScaleFactor);
    EXPECT_NEAR(control.transform().localScale().x, 2.0f * 0.92f, 1e-4f);
    Release();
    Steps(30);
    EXPECT_FLOAT_EQ(GetParam().factor(control), 1.0f);
    EXPECT_FLOAT_EQ(control.transform().localScale().x, 2.0f);

    // At rest the control leaves its scale to others (a panel popping it in).
    control.transform().SetLocalScale(glm::vec3(0.5f));
    // With the factor back at 1 the control must not write its remembered scale of 2 over the 0.5
    // set from outside.
    Steps(3);
    EXPECT_FLOAT_EQ(control.transform().localScale().x, 0.5f);
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, PressScaleTest,
    ::testing::Values(
        PressCase{"GenericButton",
                  [](engine::GameObject& o) -> engine::Selectable& { return o.AddComponent<GenericButton>(); },
                  [](const engine::Selectable& s) { return static_cast<const GenericButton&>(s).CurrentScaleFactor(); }},
        PressCase{"GenericExtendedButton",
                  [](engine::GameObject& o) -> engine::Selectable& { return o.AddComponent<GenericExtendedButton>(); },
                  [](const engine::Selectable& s) {
                      return static_cast<const GenericExtendedButton&>(s).CurrentScaleFactor();
                  }},
        PressCase{"ImageToggle",
                  [](engine::GameObject& o) -> engine::Selectable& { return o.AddComponent<ImageToggle>(); },
                  [](const engine::Selectable& s) { return static_cast<const ImageToggle&>(s).CurrentScaleFactor(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The press shows in the scale alone, so the tint stays white. Pressing and releasing on the same
// spot makes a single click.
TEST_F(WidgetsTest, AGenericButtonStillClicksAndKeepsItsColourWhilePressed) {
    auto& button = ui.Add<GenericButton>("Button", Centre);
    auto& image = button.gameObject().AddComponent<engine::Image>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Step();
    Press();
    EXPECT_EQ(image.tint(), engine::Color::White());
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, AnExtendedButtonShowsItsDeactiveImageExactlyWhileDisabled) {
    auto& button = ui.Add<GenericExtendedButton>("Button", Centre);
    auto& image = button.gameObject().AddComponent<engine::Image>();
    auto& cover = ui.Add<engine::Image>("Cover", Centre, &button.transform());
    button.deactiveImage.Reset(&cover);
    // Called by hand because the button already existed when its cover was assigned; this call has
    // to hide the cover while the button is enabled.
    button.Awake();
    EXPECT_FALSE(cover.gameObject().activeSelf());
    button.SetInteractable(false);
    // Gives the tint ten frames to reach the disabled colour.
    Steps(10);
    EXPECT_TRUE(cover.gameObject().activeSelf());
    EXPECT_EQ(image.tint(), button.colors().disabled);  // the toolkit's own look runs too
    button.SetInteractable(true);
    Steps(10);
    EXPECT_FALSE(cover.gameObject().activeSelf());
}

TEST_F(WidgetsTest, AnImageToggleShowsItsSpriteForOnOffAndDisabled) {
    auto& toggle = ui.Rect("Toggle", Centre).AddComponent<engine::Image>();
    // Set before the toggle is added, and it serves as the picture for the on state; only the off
    // picture is given to the toggle itself.
    toggle.SetSprite(Sprite("sound_on"));
    auto& control = toggle.gameObject().AddComponent<ImageToggle>();
    control.SetUncheckedGraphicSprite(Sprite("sound_off"));
    Step();
    EXPECT_EQ(toggle.sprite(), Sprite("sound_on"));
    Press();
    Release();
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(toggle.sprite(), Sprite("sound_off"));
    // Skipping the notification must not skip the picture.
    control.SetIsOnWithoutNotify(true);
    EXPECT_EQ(toggle.sprite(), Sprite("sound_on"));

    engine::Selectable::SpriteState states;
    states.disabled = Sprite("lock");
    control.SetSpriteState(states);
    // The toggle is still on here, so the lock shows that the disabled sprite takes precedence
    // over the one for the value.
    control.SetInteractable(false);
    Step();
    EXPECT_EQ(toggle.sprite(), Sprite("lock"));
}

// The state reads without the colours: the knob's end and the word say it.
TEST_F(WidgetsTest, AnImageToggleSlidesItsKnobToTheValuesEndAndNamesTheValueOnTheFreeSide) {
    // With a travel of 60 the knob rests at +60 for on and -60 for off, and the word sits on the
    // other side of the centre, where the knob leaves room.
    auto& toggle = ui.Rect("Toggle", Centre).AddComponent<engine::Image>();
    auto& control = toggle.gameObject().AddComponent<ImageToggle>();
    engine::RectTransform& knob = engine::RectTransform::Of(ui.Rect("Knob", Centre, &toggle.transform()));
    auto& label = ui.Add<engine::Text>("State", Centre, &toggle.transform());
    control.knob.Reset(&knob);
    control.stateLabel.Reset(&label);
    control.knobTravel = 60.0f;
    // The value is set before the first step, so the knob has nowhere to travel from and is placed
    // directly.
    control.SetIsOnWithoutNotify(true);
    Step();
    EXPECT_FLOAT_EQ(knob.anchoredPosition().x, 60.0f) << "placed at once when first shown";
    EXPECT_EQ(label.text(), "ON");
    EXPECT_LT(label.rectTransform().anchoredPosition().x, 0.0f);

    Press();
    Release();
    ASSERT_FALSE(control.isOn());
    EXPECT_EQ(label.text(), "OFF");
    EXPECT_GT(label.rectTransform().anchoredPosition().x, 0.0f);
    // Only the release frame has passed since the value changed, so the knob must still be on its
    // way to -60.
    EXPECT_GT(knob.anchoredPosition().x, -60.0f) << "a tap makes the knob travel, not jump";
    Steps(30);
    EXPECT_FLOAT_EQ(knob.anchoredPosition().x, -60.0f);
}

TEST_F(WidgetsTest, TheShineSweepsAcrossInTwoAndAHalfSecondsOnItsOwnMaterialAndStaysWhereStopped) {
    auto& image = ui.Add<engine::Image>("Rewarded", Centre);
    auto& shine = image.gameObject().AddComponent<UGUIShineEffect>();
    shine.referenceImage.Reset(&image);
    // Started too early on purpose: the position has to stay at 0 until Initialize has run.
    shine.StartShine();
    Steps(10);
    EXPECT_FLOAT_EQ(shine.ShinePosition(), 0.0f);  // nothing before it is initialised
    shine.Initialize();
    ASSERT_NE(image.material(), nullptr);
    EXPECT_EQ(image.material()->shader(), engine::UiMaterial::Shader::Shine);
    // The image animates a material of its own. The shared reference has to stay at 0 here and in
    // mid-sweep, or other users of it would shine along.
    EXPECT_FLOAT_EQ(UGUIShineEffect::ReferenceShineMaterial().GetFloat("_ShineLocation"), 0.0f);

    Steps(75);  // 1.25 s
    // 1.25 s of a 2.5 s sweep is half the way, and the material has to carry the same value as the
    // widget.
    EXPECT_NEAR(shine.ShinePosition(), 0.5f, 0.01f);
    EXPECT_NEAR(image.material()->GetFloat("_ShineLocation"), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(UGUIShineEffect::ReferenceShineMaterial().GetFloat("_ShineLocation"), 0.0f);
    // 75 + 76 frames are 151, one more than the 150 of a full sweep, so the position has reached
    // its end of 1.
    Steps(76);
    EXPECT_FLOAT_EQ(shine.ShinePosition(), 1.0f);
    Steps(2);  // a frame at the end, then the next sweep starts
    // Below 0.05 means less than 0.125 s into the new sweep, so it began again from the start.
    EXPECT_LT(shine.ShinePosition(), 0.05f);

    Steps(30);
    shine.StopShine();
    const float stopped = shine.ShinePosition();
    Steps(30);
    EXPECT_FLOAT_EQ(shine.ShinePosition(), stopped);
}

// The first colour is the ordinary image colour; the second travels with the mesh in uv3,
// unchanged as fractions, for the two-colour shader to read.
TEST_F(WidgetsTest, ATwoColourImageCarriesItsSecondColourInEveryVertex) {
    auto& image = ui.Add<ImageDoubleColor>("Tile", Centre);
    image.SetSprite(Sprite("rounded_rect"));
    image.SetType(engine::Image::Type::Sliced);
    image.SetColors({0.9f, 0.3f, 0.1f, 1.0f}, {0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(image.color(), (engine::Color{0.9f, 0.3f, 0.1f, 1.0f}));
    ASSERT_NE(image.material(), nullptr);
    EXPECT_EQ(image.material()->shader(), engine::UiMaterial::Shader::DoubleColor);
    ui.Refresh();
    engine::UiMesh mesh;
    image.BuildMesh(mesh);
    // A plain quad has four vertices. Asking for more makes sure the sliced mesh is the one being
    // checked.
    ASSERT_GT(mesh.VertexCount(), 4u);
    for (const engine::UiVertex& vertex : mesh.batches().front().vertices) {
        EXPECT_EQ(vertex.uv3, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
    }
}

TEST_F(WidgetsTest, ATwoColourShadowDrawsFirstInEightBitChannels) {
    auto& image = ui.Add<engine::Image>("Panel", Centre);
    image.SetColor({1, 1, 1, 0.5f});
    auto& shadow = image.gameObject().AddComponent<ShadowDoubleColor>();
    shadow.SetEffectColor({0.5f, 0.25f, 1.0f, 0.6f});
    shadow.SetEffectDistance({4, -6});
    ui.Refresh();
    engine::UiMesh plain;
    // The same image is built with the shadow off and on, so any difference between the meshes
    // comes from the shadow.
    shadow.SetEnabled(false);
    image.BuildMesh(plain);
    shadow.SetEnabled(true);
    engine::UiMesh shaded;
    image.BuildMesh(shaded);

    const auto& before = plain.batches().front();
    const auto& after = shaded.batches().front();
    // The size checks stop the test on failure, since the loops below index both halves of the
    // doubled mesh.
    ASSERT_EQ(after.vertices.size(), 2 * before.vertices.size());
    ASSERT_EQ(after.indices.size(), 2 * before.indices.size());
    const std::size_t n = before.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The first n vertices are the shifted copy and the next n the image itself. As the
        // leading indices equal the plain ones, they point into that first half, so the shadow is
        // drawn beneath.
        const engine::UiVertex& shade = after.vertices[i];
        EXPECT_EQ(shade.position, before.vertices[i].position + glm::vec2(4, -6));
        EXPECT_EQ(shade.uv3, glm::vec4(128, 64, 255, 153));
        EXPECT_NEAR(shade.color.r, 128 / 255.0f, 1e-6f);
        EXPECT_NEAR(shade.color.a, 153 / 255.0f * 0.5f, 1e-6f);  // faded with the graphic
        EXPECT_EQ(after.vertices[n + i].position, before.vertices[i].position);
        EXPECT_EQ(after.vertices[n + i].color, before.vertices[i].color);
    }
    // The shadow's triangles are the first ones drawn.
    for (std::size_t i = 0; i < before.indices.size(); ++i) EXPECT_EQ(after.indices[i], before.indices[i]);
}

class TapTutorialTest : public WidgetsTest {
protected:
    TapTutorialTest() {
        widgetObject = &ui.Rect("TapTutorial", Centre);
        // Switched off before the widget is added, so that it is first enabled by the test, once
        // both images are assigned.
        widgetObject->SetActive(false);
        widget = &widgetObject->AddComponent<Kelvane::UI::Widgets::TutorialTapWidget>();
        tap = &ui.Add<engine::Image>("Tap", Centre, &widgetObject->transform());
        hand = &ui.Add<engine::Image>("Hand", Centre, &widgetObject->transform());
        widget->handImage.Reset(hand);
        widget->tapImage.Reset(tap);
    }

    engine::GameObject* widgetObject = nullptr;
    Kelvane::UI::Widgets::TutorialTapWidget* widget = nullptr;
    engine::Image* tap = nullptr;
    engine::Image* hand = nullptr;
};

// Frames here count from switching on. At 30, or 0.5 s, the hand is fully pressed; at 32 the flash
// has just appeared; at 40 it has grown and is fading; at 43 the hand is nearly back. A round
// lasts 0.75 s, so frame 73, at about 1.22 s, falls in the second press, which runs from 1.0 to
// 1.25 s, with the flash back at its normal size.
TEST_F(TapTutorialTest, TheHandPressesAndTheFlashBurstsUnderItOverAndOverWhileSwitchedOn) {
    widgetObject->SetActive(true);
    EXPECT_FLOAT_EQ(tap->alpha(), 0.0f);
    // pause 0.25 s, press 0.25 s, burst 0.25 s
    Steps(30);
    EXPECT_NEAR(hand->transform().localScale().x, 0.8f, 0.05f);
    Steps(2);
    EXPECT_GT(tap->alpha(), 0.9f);
    Steps(8);
    EXPECT_GT(tap->transform().localScale().x, 1.5f);
    EXPECT_LT(tap->alpha(), 0.8f);
    Steps(3);
    EXPECT_NEAR(hand->transform().localScale().x, 1.0f, 0.01f);
    Steps(30);  // the second round presses again
    EXPECT_LT(hand->transform().localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(tap->transform().localScale().x, 1.0f);

    // The flash has to follow the hand when something else moves it, so it always bursts under the
    // finger.
    hand->transform().SetLocalPosition({30, 40, 0});
    Step();
    EXPECT_EQ(tap->transform().localPosition(), glm::vec3(30, 40, 0));

    widgetObject->SetActive(false);
    EXPECT_FALSE(widget->IsAnimating());
    // Switching off freezes the hand at the scale it had, and no tween may go on changing it
    // afterwards.
    const glm::vec3 stopped = hand->transform().localScale();
    Steps(20);
    EXPECT_EQ(hand->transform().localScale(), stopped);
}

class CursorTest : public WidgetsTest {
protected:
    CursorTest() {
        configs.Initialize();
        // Anchored from corner to corner with no extra size, so the layer covers the whole screen.
        auto& layer = ui.Rect("Cursor", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        click = &ui.Add<engine::Image>("Click", Centre, &layer.transform());
        open = &ui.Add<engine::Image>("Open", Centre, &layer.transform());
        closed = &ui.Add<engine::Image>("Closed", Centre, &layer.transform());
        // Starts invisible, so the full alpha seen after a press must come from the widget.
        click->SetAlpha(0);
        cursor = &layer.AddComponent<ImageCursorWidget>();
        cursor->cursorImageOpen.Reset(open);
        cursor->cursorImageClosed.Reset(closed);
        cursor->clickImage.Reset(click);
        cursor->clickScale = 0.8f;
    }
    // The Instance while it lives.
    GameConfigs configs;
    engine::Image* click = nullptr;
    engine::Image* open = nullptr;
    engine::Image* closed = nullptr;
    ImageCursorWidget* cursor = nullptr;
};

// A press is used because it is the moment when the closed hand and the flash would otherwise
// appear.
TEST_F(CursorTest, OffItDrawsNoHandAndLeavesTheSystemPointer) {
    configs.EnableCursorImage = false;
    Press();
    EXPECT_FALSE(open->enabled());
    EXPECT_FALSE(closed->enabled());
    EXPECT_TRUE(engine::Input::CursorVisible());
}

TEST_F(CursorTest, OnTheHandFollowsThePointerClosesWhileDownAndFlashesOnEachPress) {
    // Set after the widget was created; the next step has to take it up.
    configs.EnableCursorImage = true;
    Step([] { engine::Input::PointerMoved(100, 200); });
    EXPECT_FALSE(engine::Input::CursorVisible());
    EXPECT_TRUE(open->enabled());
    EXPECT_FALSE(closed->enabled());
    const glm::vec3 at = open->transform().position();
    EXPECT_NEAR(at.x, 100, 0.5f);
    EXPECT_NEAR(at.y, 200, 0.5f);

    Press({300, 600});
    EXPECT_FALSE(open->enabled());
    EXPECT_TRUE(closed->enabled());
    EXPECT_TRUE(click->enabled());
    EXPECT_FLOAT_EQ(click->alpha(), 1.0f);
    EXPECT_NEAR(closed->transform().position().x, 300, 0.5f);
    // Half a second outlasts both the flash and the easing of the hand, which settles at the
    // fixture's clickScale of 0.8. The flash keeps the size of 1.5 it had grown to, even though it
    // is switched off.
    Steps(30);
    EXPECT_NEAR(closed->transform().localScale().x, 0.8f, 0.01f);
    EXPECT_FALSE(click->enabled());  // faded and gone after 0.2 s
    EXPECT_NEAR(click->transform().localScale().x, 1.5f, 0.01f);
    Release({300, 600});
    Steps(30);
    EXPECT_NEAR(open->transform().localScale().x, 1.0f, 0.01f);

    // A hidden cursor widget has to give the system pointer back, or the player would be left with
    // no pointer at all.
    cursor->gameObject().SetActive(false);
    EXPECT_TRUE(engine::Input::CursorVisible());
}

}  // namespace

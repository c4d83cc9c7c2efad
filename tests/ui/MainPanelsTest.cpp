/*
 * Runs the whole main scene on a test level and checks that its screens follow the game. The
 * harness builds the scene and moves it on by frames, taps or a jump to the menu; the fixture
 * finds the UI manager in it, and the tests read panels and controls through that. Since the game
 * begins by loading, tests about the menu first call ReachMenu. Some tests also change state
 * outside the panels, namely the stored preferences, the wallet and the shared configuration, and
 * check what the screens make of it.
 */
#include "ui/UIManager.h"

#include "economy/UpgradesPanel.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "game/GameplayController.h"
#include "game/MainSceneHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "ui/GenericButton.h"
#include "ui/GenericExtendedButton.h"
#include "ui/ImageToggle.h"
#include "ui/LoadingPanel.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsPopup.h"
#include "ui/UiStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MainSceneHarness;

class MainPanelsTest : public ::testing::Test {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    MainPanelsTest() : game(test::ContentWithTestLevel()) {
        EXPECT_TRUE(game.built);
        ui = game.scene->FindObjectOfType<UIManager>();
    }

    // Returns every shown panel and not just the first, so a panel left open beside the right one
    // makes the comparison fail.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (const auto& panel : ui->AllPanels()) {
            if (panel->IsShown()) shown.push_back(panel->gameObject().name());
        }
        return shown;
    }
    // The cast is unchecked and relies on the manager's menu panel really being a MenuPanel.
    MenuPanel& Menu() const { return static_cast<MenuPanel&>(*ui->menuPanel); }

    MainSceneHarness game;
    UIManager* ui = nullptr;
};

// Walks one full round from loading to the next level's menu. After the menu no frame is stepped
// between a state change and its check, so the panels have to switch within the call itself.
// Winning moves the label from level 1 to 2.
TEST_F(MainPanelsTest, OnePanelIsShownPerGameState) {
    game.Frame();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoadingPanel"});
    ASSERT_TRUE(game.ReachMenu());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"MenuPanel"});
    EXPECT_EQ(ui->levelText->text(), "Level 1");
    game.Game().StartGameplay();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"GameplayPanel"});
    game.Game().gameplayController->FinishGameplay(true);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"FinishSuccessPanel"});
    game.Game().FullyFinishGameplay();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"MenuPanel"});
    EXPECT_EQ(ui->levelText->text(), "Level 2");
}

// The bar is near half after 1 + 90 frames, which puts the end at roughly 180. The next 95 bring
// the total to 186, just past it.
TEST_F(MainPanelsTest, LoadingTakesItsDurationWhileTheBarFills) {
    game.Frame();
    auto& loading = *ui->loadingPanel;
    game.Frames(90);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Loading);
    EXPECT_NEAR(loading.progressBar->fillAmount(), 0.5f, 0.05f);
    game.Frames(95);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Menu);
    EXPECT_FLOAT_EQ(loading.progressBar->fillAmount(), 1.0f);
}

TEST_F(MainPanelsTest, AMenuTapStartsPlayOnlyOffTheButtons) {
    ASSERT_TRUE(game.ReachMenu());
    int starts = 0;
    // The comparison counts as 1 for a change into Gameplay and 0 for any other, so this totals
    // the starts.
    game.Game().OnGameStateChanged.Subscribe([&](GameState, GameState to) { starts += to == GameState::Gameplay; });
    struct Case {
        const char* what;
        float x, y;  // screen pixels at 540×960, origin bottom-left
        bool starts;
    };
    // The order matters: the first tap opens the popup on which the next two land.
    const Case cases[] = {
        {"settings button", 55, 905, false},
        {"settings card", 270, 480, false},       // the popup is open now
        {"settings backdrop", 270, 100, false},
    };
    for (const Case& c : cases) {
        game.Tap(c.x, c.y);
        EXPECT_EQ(starts, 0) << c.what;
        EXPECT_EQ(game.Game().CurrentGameState(), GameState::Menu) << c.what;
    }
    // The tap on the backdrop was swallowed without closing the popup, so it is closed by hand
    // before the start button is tried.
    EXPECT_TRUE(Menu().settingsPopup->IsShown());
    Menu().settingsPopup->HidePanel();

    // The start button starts exactly once: its press is over the UI, its click starts.
    game.Tap(270, 163);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Gameplay);

    game.Game().RetryGameplay();
    // This spot is clear of the buttons. The count has to be two by now: one start from the button
    // and one since the retry.
    game.Tap(270, 600);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Gameplay);
}

// Covers both directions. Each switch writes its preference as it changes, with no need to close
// the popup, and ShowPanel reads the preferences again, so a value changed while the popup was
// hidden shows up on the toggle.
TEST_F(MainPanelsTest, SettingsSwitchesArePersistedAtOnce) {
    ASSERT_TRUE(game.ReachMenu());
    SettingsPopup& popup = *Menu().settingsPopup;
    popup.ShowPanel();
    EXPECT_TRUE(popup.soundToggle->isOn());
    popup.soundToggle->SetIsOn(false);
    popup.vibrationToggle->SetIsOn(false);
    // The default of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundEnabled", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVibrationEnabled", -1), 0);
    popup.HidePanel();
    engine::PlayerPrefs::SetInt("IsSoundEnabled", 1);
    popup.ShowPanel();
    EXPECT_TRUE(popup.soundToggle->isOn());
    EXPECT_FALSE(popup.vibrationToggle->isOn());
}

TEST_F(MainPanelsTest, ADestroyedUserInterfaceIsNoLongerCalledByTheWallet) {
    ASSERT_TRUE(game.ReachMenu());
    PlayerWallet& wallet = *game.Game().MainWallet();
    // Taken while the interface still exists, because the destroy below leaves the ui pointer
    // dangling and its panels can no longer be counted.
    const std::size_t listeners = wallet.OnCurrencyChanged.SubscriberCount();
    const float money = wallet.CurrencyAmount();
    // The manager and the upgrades panels of the menu and the finish panel follow the wallet.
    const std::size_t ours = 1 + ui->gameObject().GetComponentsInChildren<UpgradesPanel>(true).size();
    game.scene->DestroyImmediate(ui->gameObject());
    EXPECT_EQ(wallet.OnCurrencyChanged.SubscriberCount(), listeners - ours);
    // Makes the wallet notify its remaining listeners. A subscription left behind would call into
    // destroyed objects here, while the money still has to grow by 10.
    wallet.ChangeCurrencyInternalScreen(10.0f, "EnemyKill", CurrencyAnimation::Blast, glm::vec2(100.0f, 100.0f));
    game.Frames(2);
    EXPECT_FLOAT_EQ(wallet.CurrencyAmount(), money + 10.0f);
}

TEST_F(MainPanelsTest, TheNoAdsButtonFollowsTheConfiguration) {
    ASSERT_TRUE(game.ReachMenu());
    EXPECT_TRUE(Menu().noAdsButton->activeSelf());
    GameConfigs::Instance()->EnableNoAdsIAP = false;
    // Initialize runs again so that the menu takes up the changed flag.
    Menu().Initialize(game.Game());
    EXPECT_FALSE(Menu().noAdsButton->activeSelf());
}

// The screens are authored content: whatever a designer changes, every control stays big
// enough for a finger.
TEST_F(MainPanelsTest, EveryControlIsATouchTargetWide) {
    ASSERT_TRUE(game.ReachMenu());
    const auto controls = game.scene->FindObjectsOfType<engine::Selectable>(true);
    // Without a minimum, a search that found nothing would let the loop below pass without
    // checking a thing.
    EXPECT_GE(controls.size(), 7u);
    for (const engine::Selectable* control : controls) {
        const glm::vec2 size = engine::RectTransform::Of(control->gameObject()).rect().size;
        EXPECT_GE(size.x, UiStyle::MinTouchTarget) << control->gameObject().name();
        EXPECT_GE(size.y, UiStyle::MinTouchTarget) << control->gameObject().name();
    }
}

// Every button and switch of the screens answers a press the same way, by shrinking.
TEST_F(MainPanelsTest, EveryControlOfTheScreensShrinksWhenPressed) {
    ASSERT_TRUE(game.ReachMenu());
    for (const engine::Selectable* control : game.scene->FindObjectsOfType<engine::Selectable>(true)) {
        // Only the class is checked. That these three really shrink is covered by PressScaleTest
        // in WidgetsTest.cpp.
        const bool shrinks = dynamic_cast<const GenericButton*>(control) ||
                             dynamic_cast<const GenericExtendedButton*>(control) ||
                             dynamic_cast<const ImageToggle*>(control);
        EXPECT_TRUE(shrinks) << control->gameObject().name();
    }
}

TEST_F(MainPanelsTest, TheSettingsSwitchesShowTheirIconCrossedOutWhileOff) {
    ASSERT_TRUE(game.ReachMenu());
    SettingsPopup& popup = *Menu().settingsPopup;
    popup.ShowPanel();
    engine::Toggle& sound = *popup.soundToggle;
    // Compares sprites by their atlas names, so a failure prints a readable name instead of an
    // address.
    const auto icon = [](const engine::Toggle& toggle) { return engine::SpriteAtlas::NameOf(toggle.image()->sprite()); };
    EXPECT_EQ(icon(sound), "sound_on");
    sound.SetIsOn(false);
    EXPECT_EQ(icon(sound), "sound_off");
    popup.vibrationToggle->SetIsOn(false);
    EXPECT_EQ(icon(*popup.vibrationToggle), "vibration_off");
    sound.SetIsOn(true);
    EXPECT_EQ(icon(sound), "sound_on");
}

TEST_F(MainPanelsTest, TheMenusTappingHandMovesOnlyWhileTheMenuIsShown) {
    ASSERT_TRUE(game.ReachMenu());
    // The reference has to point at a living object before the next lines go through it.
    ASSERT_TRUE(Menu().tapTutorial.alive());
    EXPECT_TRUE(Menu().tapTutorial->activeSelf());
    game.Game().StartGameplay();
    EXPECT_FALSE(Menu().tapTutorial->activeSelf());
}

}  // namespace

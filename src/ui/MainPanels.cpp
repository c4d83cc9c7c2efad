/*
 * Builds the tree of screens under one canvas and returns plain pointers to its main parts.
 * MainPanels::Build calls one helper per screen; each helper creates a root object, adds the
 * shapes, texts and buttons below it through UiFactory, and stores the ones the panel needs at run
 * time in that panel's references. The order of creation matters twice: among the screens in
 * Build, and among the children inside a helper, because later siblings cover earlier ones. No
 * click handlers are attached here; the panels subscribe to the wired buttons themselves.
 */
#include "ui/MainPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ending/FinishFailPanel.h"
#include "ending/FinishSuccessPanel.h"
#include "ending/UpgradeFinishPanelStage.h"
#include "ui/CurrencyHudWidget.h"
#include "ui/GameplayPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsPopup.h"
#include "ui/UiFactory.h"
#include "ui/UiStyle.h"

namespace {

using Place = UiFactory::Place;

// Makes a new object stretched over its parent and puts the panel component on it, so the returned
// component's transform is the root for that screen's children. It also serves for parts inside a
// screen, such as the settings popup and the upgrade stage.
template <typename Panel>
Panel& PanelObject(const std::string& name, engine::Transform& parent) {
    return UiFactory::Rect(name, parent, Place::Stretch()).AddComponent<Panel>();
}

LoadingPanel& BuildLoading(engine::Transform& canvas) {
    auto& panel = PanelObject<LoadingPanel>("LoadingPanel", canvas);
    engine::Transform& root = panel.transform();
    UiFactory::Panel("Background", root, Place::Stretch(), UiStyle::LoadingBackground, false, true);
    engine::Text& title = UiFactory::Label("Title", root, Place::At({0.5f, 0.62f}, {0, 0}, {960, 240}), "VOLLEY RUN",
                                           130, UiStyle::TextLight);
    title.SetOutlineWidth(0.6f);
    engine::Image& track = UiFactory::Panel("ProgressTrack", root, Place::At({0.5f, 0.3f}, {0, 0}, {720, 64}),
                                            UiStyle::PanelColor, true, false);
    // Anchored to the whole track and 24 units smaller each way, which leaves a 12-unit rim around
    // the bar: the 720 by 64 track holds a 696 by 40 fill.
    engine::Image& fill = UiFactory::Panel("ProgressFill", track.transform(), {{0, 0}, {1, 1}, {0, 0}, {-24, -24}},
                                           UiStyle::Money, false, false);
    // The filled type makes the fill amount cut the image instead of resizing it; with a
    // horizontal fill from the left, 0.25 shows the leftmost quarter.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::FillOrigin::Left);
    fill.SetFillAmount(0);
    // LoadingPanel moves the bar through this reference alone, so it must point to the fill and
    // not to the track.
    panel.progressBar.Reset(&fill);
    UiFactory::Label("Caption", root, Place::At({0.5f, 0.25f}, {0, 0}, {720, 90}), "Loading...", UiStyle::BodyTextSize,
                     UiStyle::TextLight);
    return panel;
}

// Builds the popup as a backdrop with a card on top of it. The title, switches and buttons are
// children of the card, so they move and scale with it, while the backdrop stays a separate child
// of the popup.
SettingsPopup& BuildSettings(engine::Transform& parent, const std::string& privacyPolicyUrl) {
    auto& popup = PanelObject<SettingsPopup>("SettingsPopup", parent);
    // The backdrop catches every tap, so nothing behind the card starts the level.
    UiFactory::Panel("Backdrop", popup.transform(), Place::Stretch(), UiStyle::BackdropColor, false, true);
    engine::Image& card = UiFactory::Panel("Card", popup.transform(), Place::At({0.5f, 0.5f}, {0, 0}, {880, 940}),
                                           UiStyle::PanelColor, true, true);
    engine::Transform& content = card.transform();
    // The card is the pop-in target rather than the popup's own object, which keeps the
    // full-screen backdrop out of that animation.
    popup.popInTarget.Reset(&card.gameObject());
    UiFactory::Label("Title", content, Place::At({0.5f, 1}, {0, -110}, {700, 140}), "SETTINGS", 90, UiStyle::TextLight);
    popup.closeButton.Reset(&UiFactory::IconButton("CloseButton", content, Place::At({1, 1}, {-90, -90}, {130, 130}),
                                                   engine::BuiltinSprite::Cross, UiStyle::NeutralButton, UiStyle::TextDark));
    // A label and its switch share one vertical offset from the card's top edge, so they line up
    // as a row: sound at -300, vibration at -470. A further row at the same spacing of 170 would
    // sit at -640.
    UiFactory::Label("SoundLabel", content, Place::At({0.3f, 1}, {0, -300}, {420, 130}), "Sound", UiStyle::ButtonTextSize,
                     UiStyle::TextLight);
    popup.soundToggle.Reset(&UiFactory::Switch("SoundToggle", content, Place::At({0.72f, 1}, {0, -300}, {260, 130})));
    UiFactory::Label("VibrationLabel", content, Place::At({0.3f, 1}, {0, -470}, {420, 130}), "Vibration",
                     UiStyle::ButtonTextSize, UiStyle::TextLight);
    popup.vibrationToggle.Reset(&UiFactory::Switch("VibrationToggle", content, Place::At({0.72f, 1}, {0, -470}, {260, 130})));
    popup.privacyPolicyButton.Reset(&UiFactory::TextButton("PrivacyPolicyButton", content,
                                                           Place::At({0.5f, 0}, {0, 150}, {620, 140}), "Privacy Policy",
                                                           UiStyle::SecondaryButton, UiStyle::TextLight));
    // The popup reads this string when the privacy button is clicked, so it has to be set before
    // the popup is used.
    popup.privacyPolicyUrl = privacyPolicyUrl;
    return popup;
}

// Builds the menu and hands its level label back through `levelText`, since MenuPanel has no field
// for it. The tutorial hand and the upgrades panel are left unset here; MenuPanel checks both
// before using them.
MenuPanel& BuildMenu(engine::Transform& canvas, const std::string& privacyPolicyUrl, engine::Text*& levelText) {
    auto& panel = PanelObject<MenuPanel>("MenuPanel", canvas);
    engine::Transform& root = panel.transform();
    // No full-screen background: a tap anywhere but on a button must reach the game.
    engine::Text& level = UiFactory::Label("LevelText", root, Place::At({0.5f, 0.86f}, {0, 0}, {900, 200}), "Level 1",
                                           UiStyle::TitleSize, UiStyle::TextLight);
    level.SetOutlineWidth(0.6f);
    levelText = &level;
    engine::Button& start = UiFactory::TextButton("StartButton", root, Place::At({0.5f, 0.17f}, {0, 0}, {600, 210}), "PLAY",
                                                  UiStyle::PrimaryButton, UiStyle::TextLight);
    panel.startButton.Reset(&start);
    // The start button has two roles: MenuPanel subscribes to its clicks, and its object is the
    // one that pops in.
    panel.popInTarget.Reset(&start.gameObject());
    UiFactory::Label("Hint", root, Place::At({0.5f, 0.28f}, {0, 0}, {900, 100}), "Tap anywhere to run",
                     UiStyle::BodyTextSize, UiStyle::TextLight)
        .SetOutlineWidth(0.4f);
    // The top-right corner is the debug panel's trigger; the menu's own buttons stay left.
    panel.settingsButton.Reset(&UiFactory::IconButton("SettingsButton", root, Place::At({0, 1}, {110, -110}, {150, 150}),
                                                      engine::BuiltinSprite::Gear, UiStyle::NeutralButton,
                                                      UiStyle::TextDark));
    // Stands for the no-ads purchase until the store flow is in.
    panel.noAdsButton.Reset(&UiFactory::TextButton("NoAdsButton", root, Place::At({0, 1}, {145, -280}, {230, 150}), "NO ADS",
                                                   UiStyle::SecondaryButton, UiStyle::TextLight)
                                 .gameObject());
    // Created last under the menu's root, so the popup draws over the level text and the menu's
    // buttons. Being a child of the menu, it also goes inactive whenever the menu's object does.
    panel.settingsPopup.Reset(&BuildSettings(root, privacyPolicyUrl));
    return panel;
}

// Layers the success screen from back to front: backdrop, rays, then a stage object holding the
// title and the continue button. The rays belong to the panel and the button to the stage, so each
// component gets only the references it works with.
FinishSuccessPanel& BuildFinishSuccess(engine::Transform& canvas) {
    auto& panel = PanelObject<FinishSuccessPanel>("FinishSuccessPanel", canvas);
    engine::Transform& root = panel.transform();
    UiFactory::Panel("Backdrop", root, Place::Stretch(), UiStyle::BackdropColor, false, true);
    engine::Image& sun = UiFactory::Panel("ChineseSun", root, Place::At({0.5f, 0.62f}, {0, 0}, {1300, 1300}),
                                          UiStyle::Money.WithAlpha(0.35f), false, false);
    sun.SetSprite(&engine::SpriteAtlas::Instance().Get(engine::BuiltinSprite::Rays));
    panel.chineseSun.Reset(&sun.gameObject());

    // The stage is a stretched child of its own, made after the rays so that its title, centred at
    // the same height of 0.62, stays in front of them.
    auto& stage = PanelObject<UpgradeFinishPanelStage>("UpgradeStage", root);
    engine::Text& title = UiFactory::Label("Title", stage.transform(), Place::At({0.5f, 0.62f}, {0, 0}, {960, 220}),
                                           "WELL PLAYED!", UiStyle::TitleSize, UiStyle::TextLight);
    title.SetOutlineWidth(0.6f);
    engine::Button& next = UiFactory::TextButton("ContinueButton", stage.transform(),
                                                 Place::At({0.5f, 0.2f}, {0, 0}, {600, 200}), "Continue",
                                                 UiStyle::PrimaryButton, UiStyle::TextLight);
    stage.continueButton.Reset(&next);
    // Both objects are listed as game objects, title first. An element added to this stage is
    // animated with them only if it is listed here too.
    stage.animatedTransforms = {&title.gameObject(), &next.gameObject()};
    panel.finishPanelStages = {&stage};
    return panel;
}

// Builds the fail screen directly under its panel, without a stage object; the retry button is
// both the control to press and the pop-in target.
FinishFailPanel& BuildFinishFail(engine::Transform& canvas) {
    auto& panel = PanelObject<FinishFailPanel>("FinishFailPanel", canvas);
    engine::Transform& root = panel.transform();
    UiFactory::Panel("Backdrop", root, Place::Stretch(), UiStyle::BackdropColor, false, true);
    UiFactory::Label("Title", root, Place::At({0.5f, 0.62f}, {0, 0}, {960, 220}), "TRY AGAIN", UiStyle::TitleSize,
                     UiStyle::TextLight)
        .SetOutlineWidth(0.6f);
    engine::Button& retry = UiFactory::TextButton("RetryButton", root, Place::At({0.5f, 0.2f}, {0, 0}, {600, 200}), "Retry",
                                                  UiStyle::PrimaryButton, UiStyle::TextLight);
    panel.retryButton.Reset(&retry);
    panel.popInTarget.Reset(&retry.gameObject());
    return panel;
}

// Builds the counter with the widget on the plate itself, and the coin, amount and particle
// container as the plate's children. Moving the plate therefore carries the icon and the flying
// coins' origin along.
CurrencyHudWidget& BuildCurrencyHud(engine::Transform& canvas) {
    engine::Image& plate = UiFactory::Panel("CurrencyHud", canvas, Place::At({0.5f, 1}, {0, -110}, {360, 110}),
                                            UiStyle::PanelColor, true, false);
    auto& widget = plate.gameObject().AddComponent<CurrencyHudWidget>();
    engine::Image& coin = UiFactory::Panel("CoinIcon", plate.transform(), Place::At({0, 0.5f}, {60, 0}, {90, 90}),
                                           engine::Color::White(), false, false);
    coin.SetSprite(&engine::SpriteAtlas::Instance().Get(engine::BuiltinSprite::Currency));
    coin.SetPreserveAspect(true);
    // The anchors span the plate from 30% of its width to the right edge, 108 to 360. With a
    // centred pivot, 20 less width and a shift of -10 give 108 to 340, which clears the coin's 15
    // to 105.
    engine::Text& amount = UiFactory::Label("Amount", plate.transform(), {{0.3f, 0}, {1, 1}, {-10, 0}, {-20, 0}}, "0",
                                            UiStyle::ButtonTextSize, UiStyle::Money);
    amount.SetAlignment(engine::TextAnchor::MiddleLeft);
    // The coins fly towards the icon: their container's origin sits on it.
    engine::GameObject& coins = UiFactory::Rect("Particles", plate.transform(), Place::At({0, 0.5f}, {60, 0}, {0, 0}));
    auto& coinsGroup = coins.AddComponent<engine::CanvasGroup>();
    // Flying coins pass over other controls, so the whole group is kept from taking their touches.
    coinsGroup.SetBlocksRaycasts(false);
    widget.currencyIconImage.Reset(&coin);
    widget.currencyAmountText.Reset(&amount);
    widget.particleContainer.Reset(&coinsGroup);
    return widget;
}

}  // namespace

// Creates every screen in drawing order and collects the pointers. The canvas's objects own the
// components, so the returned struct is a set of plain pointers that are valid only while those
// objects live.
MainPanels MainPanels::Build(engine::Transform& canvas, const std::string& privacyPolicyUrl) {
    MainPanels panels;
    // Later siblings draw on top; panels overlap only while one fades out.
    panels.gameplay = &PanelObject<GameplayPanel>("GameplayPanel", canvas);
    panels.menu = &BuildMenu(canvas, privacyPolicyUrl, panels.levelText);
    panels.finishSuccess = &BuildFinishSuccess(canvas);
    panels.finishFail = &BuildFinishFail(canvas);
    panels.currencyHud = &BuildCurrencyHud(canvas);
    engine::GameObject& notifications = UiFactory::Rect("Notifications", canvas, Place::Stretch());
    // This layer covers the whole canvas above the menu and finish screens, so with raycasts on it
    // could take the touches meant for their buttons.
    notifications.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    panels.notificationContainer = &engine::RectTransform::Of(notifications);
    // Last, so the loading screen covers the counter too.
    panels.loading = &BuildLoading(canvas);
    return panels;
}

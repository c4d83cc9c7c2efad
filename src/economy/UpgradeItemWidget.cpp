/*
 * Fills one upgrade button from its item and turns presses into OnClick events. Initialize binds
 * the item, paints the parts that stay fixed and subscribes to the button; UpdateData rewrites the
 * level and price and has to be called again after the level changes. Being pressable and being
 * shown are separate states, and the canvas group's alpha is worked out from both. Authored
 * references may be missing, in which case that part is skipped.
 */
#include "economy/UpgradeItemWidget.h"

#include "economy/UpgradeItemBase.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "marketing/MarketingManager.h"
#include "ui/ImageDoubleColor.h"
#include "utilities/AudioManager.h"
#include "utilities/ColorUtilities.h"
#include "utilities/GenericUtilities.h"

#include <fmt/format.h>

#include <string>

// The private button reference is not listed because Button looks it up on the same object.
void UpgradeItemWidget::Describe(engine::TypeDescriptor<UpgradeItemWidget>& d) {
    d.Field("canvasGroup", &UpgradeItemWidget::canvasGroup);
    d.Field("layoutElement", &UpgradeItemWidget::layoutElement);
    d.Field("titleText", &UpgradeItemWidget::titleText);
    d.Field("levelText", &UpgradeItemWidget::levelText);
    d.Field("priceText", &UpgradeItemWidget::priceText);
    d.Field("innerContentImage", &UpgradeItemWidget::innerContentImage);
    d.Field("upgradeLevelImage", &UpgradeItemWidget::upgradeLevelImage);
    d.Field("backgroundImage", &UpgradeItemWidget::backgroundImage);
    d.Field("iconImage", &UpgradeItemWidget::iconImage);
}

engine::Button* UpgradeItemWidget::Button() {
    // Looked up on first use and kept. IsPressable and Show read the kept reference directly, so
    // they see no button until this has run; Initialize and SetActive both call it.
    if (!_button) _button.Reset(GetComponent<engine::Button>());
    return _button.get();
}

engine::Color UpgradeItemWidget::InnerContentColorFor(const engine::Color& primaryColor) {
    // The primary colour (0, 0.585, 1) has saturation 1, which becomes 0.07; with full value the
    // result is about (0.93, 0.97, 1).
    const glm::vec4 hsv = ColorUtilities::RGBToHSV(primaryColor);
    return ColorUtilities::HSVToRGB(glm::vec3(hsv.x, hsv.y * SaturationMultiplyFactor, 1.0f), primaryColor.a);
}

void UpgradeItemWidget::Initialize(std::shared_ptr<UpgradeItemBase> upgradeItem) {
    _upgradeItem = std::move(upgradeItem);
    // A null item leaves the texts and colours as they were, and the click handler is not
    // subscribed.
    if (!_upgradeItem) return;
    const UpgradeItemBase& item = *_upgradeItem;
    if (engine::Text* title = titleText.get()) title->SetText(item.DisplayName);
    if (engine::Image* inner = innerContentImage.get()) inner->SetColor(InnerContentColorFor(item.BackgroundPrimaryColor));
    if (engine::Image* badge = upgradeLevelImage.get()) badge->SetColor(item.BackgroundSecondaryColor);
    if (ImageDoubleColor* background = backgroundImage.get()) {
        background->SetColors(item.BackgroundPrimaryColor, item.BackgroundSecondaryColor);
    }
    if (engine::Image* icon = iconImage.get()) {
        // In the item's own colour on the pale panel, as the item's colour reads everywhere else.
        icon->SetSprite(engine::SpriteAtlas::Instance().Find(item.Icon));
        icon->SetColor(item.BackgroundPrimaryColor);
    }
    if (engine::Button* button = Button()) button->onClick.Subscribe(*this, [this] { Button_OnClick(); });
    // Starts out pressable; whoever decides whether the item can be bought has to call SetActive
    // after Initialize, or its answer is overwritten here.
    SetActive(true);
    UpdateData();
    _isInitialized = true;
}

void UpgradeItemWidget::UpdateData() {
    if (!_upgradeItem) return;
    if (engine::Text* level = levelText.get()) level->SetText(fmt::format("Level {}", _upgradeItem->ReadableLevelIndex()));
    if (engine::Text* price = priceText.get()) price->SetText(GenericUtilities::KiloFormatNumber(_upgradeItem->Price()) + " <sprite=0>");
}

void UpgradeItemWidget::SetActive(bool isActive) {
    // The button's state changes even while the widget is hidden, so Show can later pick the right
    // alpha from it.
    if (engine::Button* button = Button()) button->SetInteractable(isActive);
    // Greyed while it cannot be bought; a hidden button stays hidden.
    if (engine::CanvasGroup* group = canvasGroup.get(); group && _isShown) group->SetAlpha(isActive ? 1.0f : DisabledAlpha);
}

bool UpgradeItemWidget::IsPressable() const {
    const engine::Button* button = _button.get();
    return _isShown && button && button->interactable();
}

// Zero alpha only makes the group invisible, so raycasts and interaction are switched off too, and
// ignoring the layout closes the gap it would leave. The button's own interactable state is
// untouched.
void UpgradeItemWidget::Hide() {
    _isShown = false;
    if (engine::LayoutElement* layout = layoutElement.get()) layout->SetIgnoreLayout(true);
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void UpgradeItemWidget::Show() {
    _isShown = true;
    if (engine::LayoutElement* layout = layoutElement.get()) layout->SetIgnoreLayout(false);
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        const engine::Button* button = _button.get();
        // Brings back the greyed look if the button was disabled before or during hiding; without
        // a known button it shows at full alpha.
        group->SetAlpha(!button || button->interactable() ? 1.0f : DisabledAlpha);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
}

void UpgradeItemWidget::Button_OnClick() {
    // Listeners run first, so a purchase made in one is complete before the sound plays and the
    // tap is reported. The sound and the report follow whether or not anything was bought.
    OnClick.Raise(*this);
    AudioManager::PlaySound(SoundID::Button, true, 1.0f, false);
    if (!_upgradeItem) return;
    if (auto* analytics = VantorGames::Marketing::MarketingManager::Analytics()) {
        analytics->ButtonTapped(std::string("Upgrade_") + _upgradeItem->Key());
    }
}

// Drops the listeners so that none is called through a destroyed widget.
void UpgradeItemWidget::OnDestroy() { OnClick.Clear(); }

#pragma once
// One button of an upgrades panel: the item's name, icon and colours, its level and the price of
// the next one. It can be pressed only while the item can be bought (the panel decides, and
// greys it otherwise); each press asks for one level.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>

namespace engine {
class Button;
class CanvasGroup;
struct Color;
class Image;
class LayoutElement;
class Text;
}  // namespace engine

class ImageDoubleColor;
class UpgradeItemBase;

class UpgradeItemWidget : public engine::Component {
public:
    // How pale the inner panel is: its saturation is the item colour's times this.
    static constexpr float SaturationMultiplyFactor = 0.07f;
    // The look of a button that cannot be pressed.
    static constexpr float DisabledAlpha = 0.55f;

    // Authored.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> innerContentImage;
    // The level badge.
    engine::Ref<engine::Image> upgradeLevelImage;
    // Two colours: the item's, blending into its second colour.
    engine::Ref<ImageDoubleColor> backgroundImage;
    engine::Ref<engine::Image> iconImage;

    void Initialize(std::shared_ptr<UpgradeItemBase> upgradeItem);
    // "Level {0}" and the next level's price in the kilo format with the currency sprite.
    void UpdateData();
    // Whether the button can be pressed; a button that cannot is greyed.
    void SetActive(bool isActive);
    void Hide();
    void Show();

    // A very pale tint of the item's colour: same hue, saturation × SaturationMultiplyFactor,
    // full value, the colour's alpha.
    static engine::Color InnerContentColorFor(const engine::Color& primaryColor);

    bool IsInitialized() const { return _isInitialized; }
    bool IsShown() const { return _isShown; }
    bool IsPressable() const;
    UpgradeItemBase* UpgradeItem() const { return _upgradeItem.get(); }
    engine::Button* Button();

    // The button was pressed: the panel buys.
    engine::Event<UpgradeItemWidget&> OnClick;

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<UpgradeItemWidget>& d);

private:
    void Button_OnClick();

    bool _isInitialized = false;
    bool _isShown = true;
    std::shared_ptr<UpgradeItemBase> _upgradeItem;
    engine::Ref<engine::Button> _button;
};

#pragma once
// The button that pays for watching a rewarded advertisement. It can be pressed only while an
// advertisement is ready and its owner lets it; otherwise it shows its disabled images, and
// reads "Ads Not\nReady" while no advertisement is ready. It recovers by itself when the ads
// manager reports one ready. While usable a shine sweeps across it to draw the eye.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UGUIShineEffect;

class RewardedButton : public engine::Component {
public:
    static constexpr const char* AdsNotReadyText = "Ads Not\nReady";

    // Authored.
    std::vector<engine::Ref<engine::Image>> disabledImages;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<UGUIShineEffect> shinnyEffect;

    void Initialize();
    // Whether the owner lets it be pressed.
    void SetActiveState(bool isActive);
    // The label while an advertisement is ready.
    void SetButtonText(std::string text);
    void RefreshButtonState();

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    // Ready and let: what a press needs.
    bool IsUsable() const;
    engine::Button* Button();

    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<RewardedButton>& d);

private:
    static bool IsRewardedAdReady();

    bool _isInitialized = false;
    bool _isActive = false;
    engine::Ref<engine::Button> _button;
    std::string _origButtonText;
    std::string _adsNotReadyText;
};

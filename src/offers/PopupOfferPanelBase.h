#pragma once
// The panel of one popup offer. It opens only when its offer asks (a pop-in: the body fades in
// while it grows from nothing with an overshoot, and takes touches once it has settled), shows
// the statistics block for an offer about gun statistics and the text block for any other,
// and closes only by its buttons: the claim button (a rewarded ad by default), the no-thanks
// button, or whatever a derived panel adds. The outcome goes back to the offer.
//
// One decision per opening: the buttons go inert at the first tap, and an answer that arrives
// after the panel closed (or for an earlier opening) is dropped. A panel whose offer class has
// no offer never opens. The claim button, the no-thanks button, the rays and the particle may
// be left out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"

#include <optional>
#include <string_view>

class NoThanksButton;
class PopupOfferBase;
class PopupOfferController;
class PopupStatsInfoPanel;
class RewardedButton;

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class PopupOfferPanelBase : public engine::Component {
public:
    static constexpr float ShowDuration = 0.4f;
    // Degrees per second of game time.
    static constexpr float SunrayAngularSpeed = -10.0f;

    // Authored. The canvas group sits on the panel's body, which pops in.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<PopupStatsInfoPanel> statsInfoPanel;
    engine::Ref<engine::GameObject> textBasedInfo;
    engine::Ref<RewardedButton> rewardedClaimButton;
    engine::Ref<NoThanksButton> noThanksButton;
    engine::Ref<engine::Image> sunrayImage;
    engine::Ref<engine::ParticleSystem> iconParticle;

    // The registered name of the offer class this panel serves.
    virtual std::string_view PopupOfferType() const = 0;

    // Pairs the panel with its offer (none: it stays closed for good) and closes it silently.
    void Initialize(PopupOfferBase* popupOffer);
    // After every level preparation: the panel fills in its content while its offer is valid.
    void Prepare();
    void ShowPopup();
    // `isSilent` only puts the panel away, reporting nothing.
    void ClosePopup(bool offerClaimed, bool isSilent);
    void SetInteractabilityOfButtons(bool isActive);

    void RewardedClaimOfferButtonClicked();
    void NoThanksButtonClicked();

    bool IsInitialized() const { return _isInitialized; }
    bool IsShown() const { return _isShown; }
    // Null when there is none, or once its controller is gone.
    PopupOfferBase* PopupOffer() const { return _offerOwner ? _popupOffer : nullptr; }

    // (panel)
    engine::Event<PopupOfferPanelBase&> OnPopupShown;
    // (panel, isClaimed)
    engine::Event<PopupOfferPanelBase&, bool> OnPopupClosed;

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<PopupOfferPanelBase>& d);

protected:
    virtual void OnInitialize() = 0;
    virtual void OnPrepare() = 0;
    virtual void OnShown() = 0;
    virtual void OnClosed(bool offerClaimed) = 0;
    // What the claim button does: a rewarded ad whose reward claims the offer.
    virtual void HandleClaimOfferButtonFunction();

    // Closes the panel with this outcome when the answer belongs to the opening that asked.
    void CloseForOpening(int opening, bool offerClaimed);
    int Opening() const { return _opening; }
    // True for the first decision of an opening (claim, no thanks or what a derived panel adds),
    // false for every later one.
    bool TakeDecision();

private:
    void KillShowSequence();

    // Offers are plain objects owned by their controller: the panel holds one while the
    // controller lives.
    PopupOfferBase* _popupOffer = nullptr;
    engine::Ref<PopupOfferController> _offerOwner;
    bool _isInitialized = false;
    bool _isShown = false;
    int _opening = 0;
    bool _isDecided = false;
    std::optional<engine::Sequence> _showSequence;
};

/*
 * Runs a panel through openings that each accept one decision. ShowPopup marks the panel shown,
 * takes a new opening number and plays the pop-in. A button tap must pass TakeDecision; it then
 * closes the panel directly or asks for a rewarded ad, whose answer comes back through
 * CloseForOpening. ClosePopup hides the body before it reports the outcome. Initialize has to come
 * first, since it sets the offer and connects the buttons.
 */
#include "offers/PopupOfferPanelBase.h"

#include "ending/NoThanksButton.h"
#include "ending/RewardedButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "marketing/MarketingManager.h"
#include "offers/PopupOfferBase.h"
#include "offers/PopupOfferController.h"
#include "offers/PopupStatsInfoPanel.h"
#include "offers/StatPopupOfferBase.h"

namespace {

using VantorGames::Marketing::MarketingManager;
namespace Ads = VantorGames::Marketing::Ads;

}  // namespace

void PopupOfferPanelBase::Initialize(PopupOfferBase* popupOffer) {
    _popupOffer = popupOffer;
    _offerOwner.Reset(popupOffer ? popupOffer->PopupOffersController() : nullptr);
    if (RewardedButton* claim = rewardedClaimButton.get()) {
        claim->Initialize();
        if (engine::Button* button = claim->Button()) {
            button->onClick.Subscribe(*this, [this] { RewardedClaimOfferButtonClicked(); });
        }
    }
    if (NoThanksButton* noThanks = noThanksButton.get()) {
        if (engine::Button* button = noThanks->Button())
            button->onClick.Subscribe(*this, [this] { NoThanksButtonClicked(); });
    }
    // The close is silent because the panel is not shown yet: a reporting close would return with
    // a warning before hiding anything. It precedes OnInitialize, so a derived panel starts from
    // the hidden state.
    ClosePopup(false, true);
    OnInitialize();
    _isInitialized = true;
}

void PopupOfferPanelBase::Prepare() {
    if (PopupOfferBase* offer = PopupOffer(); offer && offer->IsOfferValid()) OnPrepare();
}

void PopupOfferPanelBase::ShowPopup() {
    PopupOfferBase* offer = PopupOffer();
    if (!offer) return;
    if (_isShown) {
        engine::Log::Warning("popup panel {} is already open; asked again, ignored", gameObject().name());
        return;
    }
    // The state is set before any callback below runs, so a listener that closes the panel at once
    // finds it open. The number tells openings apart: an ad asked for in opening 3 that answers
    // during opening 4 still carries 3, and CloseForOpening drops it.
    _isShown = true;
    _isDecided = false;
    ++_opening;
    KillShowSequence();
    engine::CanvasGroup* group = canvasGroup.get();
    engine::Transform* body = group ? &group->transform() : nullptr;
    if (body) body->SetLocalScale(glm::vec3(0.0f));
    gameObject().SetActive(true);
    if (group && body) {
        engine::Sequence sequence = engine::Tweens::CreateSequence();
        engine::Ref<engine::CanvasGroup> groupRef(group);
        // The fade starts from the group's current alpha, which ClosePopup left at 0, and the
        // scale from the 0 set above; Join runs the two side by side. Touches come on in the final
        // callback, so a tap cannot land on a body that is still growing.
        sequence
            .Append(engine::Tweens::To<float>([groupRef] { return groupRef ? groupRef->alpha() : 1.0f; },
                                              [groupRef](float alpha) {
                                                  if (groupRef) groupRef->SetAlpha(alpha);
                                              },
                                              1.0f, ShowDuration))
            .Join(engine::Tweens::Scale(*body, 1.0f, ShowDuration).SetEase(engine::Ease::OutBack))
            .AppendCallback([this] {
                if (engine::CanvasGroup* settled = canvasGroup.get()) {
                    settled->SetInteractable(true);
                    settled->SetBlocksRaycasts(true);
                }
                // The sequence has ended, so its handle is dropped and a later KillShowSequence
                // has nothing to kill.
                _showSequence.reset();
            })
            .SetLink(gameObject());
        _showSequence = sequence;
    }
    // The previous opening's decision left the buttons inert, so they are switched on again here.
    // The canvas group still holds touches back until the pop-in ends.
    SetInteractabilityOfButtons(true);
    if (NoThanksButton* noThanks = noThanksButton.get()) {
        // Switching it off and on restarts its delayed appearance.
        noThanks->gameObject().SetActive(false);
        noThanks->gameObject().SetActive(true);
    }
    if (engine::ParticleSystem* particle = iconParticle.get()) {
        particle->gameObject().SetActive(true);
        particle->Play();
    }
    const bool isStatOffer = dynamic_cast<StatPopupOfferBase*>(offer) != nullptr;
    if (engine::GameObject* text = textBasedInfo.get()) text->SetActive(!isStatOffer);
    if (PopupStatsInfoPanel* stats = statsInfoPanel.get()) stats->gameObject().SetActive(isStatOffer);
    // The derived panel goes first, then the listeners, among them the layer that raises the input
    // blocker, and the offer last.
    OnShown();
    OnPopupShown.Raise(*this);
    offer->OfferShown();
}

// A silent call runs the hiding steps even on a panel that is not open and stops before the
// reports. A reporting call needs an open panel, so one opening is reported closed only once.
void PopupOfferPanelBase::ClosePopup(bool offerClaimed, bool isSilent) {
    if (!isSilent && !_isShown) {
        engine::Log::Warning("popup panel {} closed while not open; ignored", gameObject().name());
        return;
    }
    _isShown = false;
    // A pop-in cut short must not make the closed body take touches when it would have ended.
    KillShowSequence();
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    gameObject().SetActive(false);
    if (engine::ParticleSystem* particle = iconParticle.get()) particle->gameObject().SetActive(false);
    if (isSilent) return;
    OnClosed(offerClaimed);
    // The offer hears the outcome before the event is raised, because the layer's handler asks the
    // controller whether any offer is still active.
    if (PopupOfferBase* offer = PopupOffer()) offer->OfferClosed(offerClaimed, false);
    OnPopupClosed.Raise(*this, offerClaimed);
}

void PopupOfferPanelBase::CloseForOpening(int opening, bool offerClaimed) {
    if (!_isShown || opening != _opening) {
        engine::Log::Info("popup panel {}: an answer arrived after its opening ended; dropped", gameObject().name());
        return;
    }
    ClosePopup(offerClaimed, false);
}

// A tap on claim sets the flag, so a tap on no-thanks while the ad is running gets false. True
// also means that PopupOffer() is not null at this point, which the button handlers rely on when
// they dereference it.
bool PopupOfferPanelBase::TakeDecision() {
    if (!_isShown || _isDecided || !PopupOffer()) return false;
    _isDecided = true;
    return true;
}

void PopupOfferPanelBase::SetInteractabilityOfButtons(bool isActive) {
    if (NoThanksButton* noThanks = noThanksButton.get()) noThanks->SetInteractable(isActive);
    if (RewardedButton* claim = rewardedClaimButton.get()) claim->SetActiveState(isActive);
}

void PopupOfferPanelBase::RewardedClaimOfferButtonClicked() {
    if (!TakeDecision()) return;
    SetInteractabilityOfButtons(false);
    // The origin is copied before the handler runs, since the handler may close the panel and
    // report to the offer before it returns. The analytics call then needs no offer.
    const std::string origin = PopupOffer()->AnalyticsOrigin();
    HandleClaimOfferButtonFunction();
    if (auto* analytics = MarketingManager::Analytics()) analytics->ButtonTapped(origin + "_Claim");
}

void PopupOfferPanelBase::HandleClaimOfferButtonFunction() {
    auto* ads = MarketingManager::Ads();
    if (!ads) {
        ClosePopup(false, false);
        return;
    }
    // The ads manager answers once, at once when it refuses; a refusal closes as rejected.
    ads->ShowRewarded(Ads::RewardedAdCategory::Other, Ads::RewardedAdSource::Other, PopupOffer()->AnalyticsOrigin(),
                      [self = engine::Ref<PopupOfferPanelBase>(this), opening = _opening](bool rewardEarned) {
                          if (PopupOfferPanelBase* panel = self.get()) panel->CloseForOpening(opening, rewardEarned);
                      });
}

void PopupOfferPanelBase::NoThanksButtonClicked() {
    if (!TakeDecision()) return;
    SetInteractabilityOfButtons(false);
    const std::string origin = PopupOffer()->AnalyticsOrigin();
    ClosePopup(false, false);
    if (auto* analytics = MarketingManager::Analytics()) analytics->ButtonTapped(origin + "_NoThanks");
}

void PopupOfferPanelBase::Update() {
    if (!_isShown) return;
    if (engine::Image* rays = sunrayImage.get()) {
        // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02
        // s turns the rays by -0.2 degrees.
        rays->transform().Rotate(glm::vec3(0.0f, 0.0f, SunrayAngularSpeed * engine::Time::deltaTime()));
    }
}

// The pop-in's last callback captures this panel as a plain pointer, so the sequence must not
// outlive it.
void PopupOfferPanelBase::OnDestroy() { KillShowSequence(); }

void PopupOfferPanelBase::KillShowSequence() {
    if (_showSequence) _showSequence->Kill();
    _showSequence.reset();
}

void PopupOfferPanelBase::Describe(engine::TypeDescriptor<PopupOfferPanelBase>& d) {
    d.Field("canvasGroup", &PopupOfferPanelBase::canvasGroup).Required();
    d.Field("titleText", &PopupOfferPanelBase::titleText);
    d.Field("iconImage", &PopupOfferPanelBase::iconImage);
    d.Field("statsInfoPanel", &PopupOfferPanelBase::statsInfoPanel);
    d.Field("textBasedInfo", &PopupOfferPanelBase::textBasedInfo);
    d.Field("rewardedClaimButton", &PopupOfferPanelBase::rewardedClaimButton);
    d.Field("noThanksButton", &PopupOfferPanelBase::noThanksButton);
    d.Field("sunrayImage", &PopupOfferPanelBase::sunrayImage);
    d.Field("iconParticle", &PopupOfferPanelBase::iconParticle);
}

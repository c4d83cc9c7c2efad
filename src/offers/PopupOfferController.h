#pragma once
// The popup offers of the run, owned by the gameplay controller: one instance of every offer
// class the type registry knows (in registration order), handed each level preparation. It
// relays the offers' show requests to the popup panels at once — there is no queue, so two
// offers due at the same preparation both open — keeps one completion callback per offer, and
// tells whether any offer is on screen or was missed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "offers/PopupOfferBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameplayController;

class PopupOfferController : public engine::Component {
public:
    // Once, by the gameplay controller, before the popup panels are initialised. Makes one
    // offer of every concrete class the shared type registry lists under PopupOfferBase.
    void Initialize(::GameplayController& gameplayController);
    // After every level preparation, with the session's level number (1 at the first level of
    // this run) and the lifetime one (linear level index + 1).
    void LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex);

    // The offer of exactly the class registered under this name; null (with a warning) when
    // no offer of that class exists.
    PopupOfferBase* GetPopupOffer(std::string_view popupOfferType) const;
    // The first offer that is a T.
    template <typename T>
    T* GetPopupOffer() const {
        for (const auto& offer : _allPopupOffers) {
            if (auto* found = dynamic_cast<T*>(offer.get())) return found;
        }
        return nullptr;
    }
    // Opens the offer whatever its rules say and runs `onOfferCompleted` once when it closes.
    // Without such an offer, or while an earlier callback for it still waits, the request is
    // refused with an error and `onOfferCompleted` runs at once, so the caller goes on.
    template <typename T>
    void ForceShowPopupOfferUserHandled(std::function<void()> onOfferCompleted) {
        ForceShow(GetPopupOffer<T>(), std::move(onOfferCompleted));
    }

    bool CheckForMissedOffers();
    // Runs every offer's per-frame work and tells whether any offer is on screen.
    bool IsAnyPopupOfferIsActiveNow();
    // Nothing to do here: the offers act on their own outcome.
    void PopupOfferUserHandled(PopupOfferBase& popupOffer, bool isClaimed);
    // Every offer lets go of what it listens to.
    void Unload();

    bool IsInitialized() const { return _isInitialized; }
    // Refreshed every frame.
    bool IsPopupOfferActive() const { return _isPopupOfferActive; }
    bool HasAnyMissedOffer() const { return _hasAnyMissedOffer; }
    const std::vector<std::unique_ptr<PopupOfferBase>>& AllPopupOffers() const { return _allPopupOffers; }
    ::GameplayController* GameplayController() const { return _gameplayController.get(); }

    // After every level preparation, once every offer has decided.
    engine::Event<> OnPostPrepare;
    // (offer)
    engine::Event<PopupOfferBase&> OnPopupShowRequested;
    // (offer, isClaimed)
    engine::Event<PopupOfferBase&, bool> OnPopupClosed;

    void Update() override;
    void OnDestroy() override;

private:
    void ForceShow(PopupOfferBase* offer, std::function<void()> onOfferCompleted);
    void PopupOffer_OnRequestPopupShow(PopupOfferBase& offer);
    void PopupOffer_OnRequestPopupClosed(PopupOfferBase& offer, bool isClaimed);

    bool _isInitialized = false;
    bool _isPopupOfferActive = false;
    bool _hasAnyMissedOffer = false;
    engine::Ref<::GameplayController> _gameplayController;
    std::vector<std::unique_ptr<PopupOfferBase>> _allPopupOffers;
    std::map<std::string, PopupOfferBase*, std::less<>> _typePopupOfferTable;
    std::map<const PopupOfferBase*, std::function<void()>> _popupOfferClosedCompleteActions;
};

/*
 * Builds the offers, passes level preparations and frame updates to them, and relays their events
 * to the panels. Initialize must run first, since the offers and their subscriptions are made
 * there. The vector owns the offers, while the name table and the callback map hold plain pointers
 * to them, so all three are cleared together. A close arrives from the offer in
 * PopupOffer_OnRequestPopupClosed, which runs a waiting callback before it raises OnPopupClosed.
 */
#include "offers/PopupOfferController.h"

#include "engine/core/Log.h"
#include "engine/reflect/RegisteredType.h"
#include "game/GameplayController.h"
#include "utilities/ReflectionUtilities.h"

void PopupOfferController::Initialize(::GameplayController& gameplayController) {
    _gameplayController.Reset(&gameplayController);
    // A second start-up replaces the offers rather than doubling them.
    Unload();
    _allPopupOffers.clear();
    _typePopupOfferTable.clear();
    _popupOfferClosedCompleteActions.clear();
    for (const engine::RegisteredType* type : ReflectionUtilities::FindDerivedTypes(typeid(PopupOfferBase))) {
        // An abstract class cannot be created and serves only as a parent.
        if (type->IsAbstract()) continue;
        std::unique_ptr<PopupOfferBase> offer =
            ReflectionUtilities::CreateInstanceFromTypeName<PopupOfferBase, ::GameplayController*,
                                                            PopupOfferController*>(type->Name(), &gameplayController,
                                                                                   this);
        if (!offer) continue;
        offer->OnRequestPopupShow.Subscribe(*this, [this](PopupOfferBase& o) { PopupOffer_OnRequestPopupShow(o); });
        offer->OnRequestPopupClosed.Subscribe(
            *this, [this](PopupOfferBase& o, bool isClaimed) { PopupOffer_OnRequestPopupClosed(o, isClaimed); });
        // The address is taken before the move below and stays good, since moving a unique_ptr
        // leaves the object where it is.
        _typePopupOfferTable[type->Name()] = offer.get();
        _allPopupOffers.push_back(std::move(offer));
    }
    if (_allPopupOffers.empty()) engine::Log::Warning("no popup offer class is registered; no offer will ever show");
    _isInitialized = true;
}

void PopupOfferController::LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
    _hasAnyMissedOffer = false;
    for (const auto& offer : _allPopupOffers) {
        offer->LevelPrepared(sessionReadableLevelIndex, lifetimeReadableLevelIndex);
        if (offer->IsMissed()) _hasAnyMissedOffer = true;
    }
    OnPostPrepare.Raise();
}

PopupOfferBase* PopupOfferController::GetPopupOffer(std::string_view popupOfferType) const {
    const auto found = _typePopupOfferTable.find(popupOfferType);
    if (found != _typePopupOfferTable.end()) return found->second;
    engine::Log::Warning("no popup offer of the class \"{}\" (registered offer classes make one each)", popupOfferType);
    return nullptr;
}

void PopupOfferController::ForceShow(PopupOfferBase* offer, std::function<void()> onOfferCompleted) {
    if (!offer) {
        engine::Log::Error("forced popup offer: no offer of that class; nothing shown");
        if (onOfferCompleted) onOfferCompleted();
        return;
    }
    // There is one callback slot per offer, so a second request would overwrite the first and its
    // caller would never hear of the close. The earlier callback stays in place.
    if (_popupOfferClosedCompleteActions.contains(offer)) {
        engine::Log::Error("forced popup offer {}: an earlier request still waits for it to close; refused",
                           offer->Key());
        if (onOfferCompleted) onOfferCompleted();
        return;
    }
    OnPopupShowRequested.Raise(*offer);
    if (onOfferCompleted) _popupOfferClosedCompleteActions[offer] = std::move(onOfferCompleted);
}

bool PopupOfferController::CheckForMissedOffers() {
    if (!_isInitialized) return _hasAnyMissedOffer;
    _hasAnyMissedOffer = false;
    // Reads the flags again instead of reusing the result of LevelPrepared, because OfferClosed
    // may have changed one since.
    for (const auto& offer : _allPopupOffers) _hasAnyMissedOffer = _hasAnyMissedOffer || offer->IsMissed();
    return _hasAnyMissedOffer;
}

bool PopupOfferController::IsAnyPopupOfferIsActiveNow() {
    bool anyActive = false;
    for (const auto& offer : _allPopupOffers) {
        // Update stays outside the || below, so offers after the first active one still get their
        // frame, and a change an offer makes to its own state counts at once.
        offer->Update();
        anyActive = anyActive || offer->IsOfferActive();
    }
    return anyActive;
}

void PopupOfferController::PopupOfferUserHandled(PopupOfferBase& /*popupOffer*/, bool /*isClaimed*/) {}

void PopupOfferController::Unload() {
    for (const auto& offer : _allPopupOffers) offer->Unload();
}

void PopupOfferController::Update() {
    if (_isInitialized) _isPopupOfferActive = IsAnyPopupOfferIsActiveNow();
}

// Ends the offers' outside subscriptions, such as that of NoAdsPopupOffer to the ads manager, when
// the component is destroyed.
void PopupOfferController::OnDestroy() { Unload(); }

void PopupOfferController::PopupOffer_OnRequestPopupShow(PopupOfferBase& offer) { OnPopupShowRequested.Raise(offer); }

void PopupOfferController::PopupOffer_OnRequestPopupClosed(PopupOfferBase& offer, bool isClaimed) {
    // Only a forced showing that came with a callback has an entry here; for other closes the
    // event alone is raised.
    if (const auto found = _popupOfferClosedCompleteActions.find(&offer);
        found != _popupOfferClosedCompleteActions.end()) {
        // Taken out first: the callback may force the same offer again.
        std::function<void()> onCompleted = std::move(found->second);
        _popupOfferClosedCompleteActions.erase(found);
        onCompleted();
    }
    OnPopupClosed.Raise(offer, isClaimed);
}

/*
 * Fills the popup with the next gun level's icon and the two sets of statistics kept by the offer.
 * The icon's name sits on a visual template, so the first request for a template makes a temporary
 * copy, reads the name and caches it for later preparations.
 */
#include "offers/ExamplePopupOfferPanel.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/GameContent.h"
#include "offers/ExamplePopupOffer.h"
#include "offers/PopupStatsInfoPanel.h"
#include "squad/GunDataCollection.h"
#include "squad/GunDataVisual.h"

void ExamplePopupOfferPanel::OnPrepare() {
    // The cast gives null for another kind of offer, and the panel then keeps its present content.
    auto* offer = dynamic_cast<ExamplePopupOffer*>(PopupOffer());
    if (!offer) return;
    if (GunDataCollection* collection = offer->gunDataCollection(); collection && iconImage) {
        const GunData next = collection->GetGunData(collection->UpgradeLevelIndex() + 1);
        // When the atlas has no sprite of that name, the image keeps the one it has.
        if (const engine::Sprite* icon = engine::SpriteAtlas::Instance().Find(VisualIcon(next.gunDataVisualTemplate))) {
            iconImage->SetSprite(icon);
        }
    }
    if (PopupStatsInfoPanel* stats = statsInfoPanel.get()) {
        stats->SetStatValues(offer->CurrentGunData(), offer->OfferredGunData(), true);
    }
}

std::string ExamplePopupOfferPanel::VisualIcon(const std::string& visualTemplate) {
    if (visualTemplate.empty()) return {};
    if (const auto known = _iconsByTemplate.find(visualTemplate); known != _iconsByTemplate.end()) return known->second;
    // The icon is authored on the level's visual template: a copy made once tells it.
    std::string icon;
    const GameContent* content = GameContent::Active();
    engine::GameObject* visual = content ? content->Templates().Instantiate(visualTemplate, scene()) : nullptr;
    if (visual) {
        if (auto* data = visual->GetComponent<GunDataVisual>()) icon = data->visualIcon;
        // The copy served only to read one field, so it is removed before this call returns.
        scene().DestroyImmediate(*visual);
    }
    if (icon.empty()) engine::Log::Warning("gun visual template \"{}\" names no icon", visualTemplate);
    // An empty name is cached too, so a template without an icon is copied and warned about once
    // per panel, not at every preparation.
    _iconsByTemplate[visualTemplate] = icon;
    return icon;
}

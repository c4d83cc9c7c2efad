/*
 * Builds a row of upgrade buttons for one display order and keeps their pressable state in step
 * with the wallet. Initialize creates the buttons hidden and subscribes to the balance; Show
 * reveals them later. A press goes through the controller, which takes the payment and raises the
 * level, after which the pressed button is redrawn and the whole row is judged again.
 */
#include "economy/UpgradesPanel.h"

#include "economy/PlayerWallet.h"
#include "economy/UpgradeItemBase.h"
#include "economy/UpgradeItemWidget.h"
#include "economy/UpgradesController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameContent.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"

void UpgradesPanel::Describe(engine::TypeDescriptor<UpgradesPanel>& d) {
    d.Field("itemsContainer", &UpgradesPanel::itemsContainer);
    d.Field("upgradeItemWidgetTemplate", &UpgradesPanel::upgradeItemWidgetTemplate).TemplateName<UpgradeItemWidget>();
}

void UpgradesPanel::Initialize(UpgradesController& upgradesController, bool showDisplayOrderStartItems) {
    _upgradesController.Reset(&upgradesController);
    _showsDisplayOrderStartItems = showDisplayOrderStartItems;
    CreateWidgets();
    // The controller has a wallet once its own Initialize has run, so that must come first;
    // otherwise the row does not follow the balance.
    if (PlayerWallet* wallet = upgradesController.Wallet()) {
        wallet->OnCurrencyChanged.Subscribe(*this, [this](PlayerWallet&, const TransactionData&) { RefreshWidgetsActivity(); });
    }
    _isInitialized = true;
}

// An item belongs to one of the two kinds of panel: with the flag true, OnStart items match and
// OnEnd items do not. A value outside both cases matches neither.
bool UpgradesPanel::IsUpgradeItemDisplayOrderMatchWithThis(const UpgradeItemBase& upgradeItem) const {
    switch (upgradeItem.Display) {
        case UpgradeItemBase::DisplayOrder::OnStart: return _showsDisplayOrderStartItems;
        case UpgradeItemBase::DisplayOrder::OnEnd: return !_showsDisplayOrderStartItems;
    }
    return false;
}

void UpgradesPanel::CreateWidgets() {
    engine::GameObject* container = itemsContainer.get();
    const GameContent* content = GameContent::Active();
    const UpgradesController* controller = _upgradesController.get();
    if (!container || !controller) return;
    // Old buttons go before the content is checked, so a rebuild never doubles the row, and
    // without content the row ends up empty.
    GenericUtilities::DestroyAllChildren(container->transform());
    _upgradeItemWidgets.clear();
    if (!content) return;
    for (const auto& item : controller->AllUpgradeItems) {
        if (!item->Enabled || !IsUpgradeItemDisplayOrderMatchWithThis(*item)) continue;
        engine::GameObject* object = content->Templates().Instantiate(upgradeItemWidgetTemplate, scene(), &container->transform());
        auto* widget = object ? object->GetComponent<UpgradeItemWidget>() : nullptr;
        if (!widget) {
            engine::Log::Error("UpgradesPanel \"{}\": the template \"{}\" has no UpgradeItemWidget", gameObject().name(),
                               upgradeItemWidgetTemplate);
            if (object) scene().Destroy(*object);
            // One template serves the whole row, so the remaining items would fail in the same
            // way.
            return;
        }
        widget->OnClick.Subscribe(*this, [this](UpgradeItemWidget& sender) { UpgradeButton_OnClick(sender); });
        widget->Initialize(item);
        widget->Hide();
        _upgradeItemWidgets.emplace_back(widget);
    }
}

void UpgradesPanel::Show() {
    for (const auto& ref : _upgradeItemWidgets) {
        if (UpgradeItemWidget* widget = ref.get()) widget->Show();
    }
}

void UpgradesPanel::RefreshWidgetsActivity() {
    const UpgradesController* controller = _upgradesController.get();
    for (const auto& ref : _upgradeItemWidgets) {
        UpgradeItemWidget* widget = ref.get();
        if (!widget || !widget->UpgradeItem()) continue;
        // When the controller is gone, the buttons are switched off rather than left in their last
        // state.
        widget->SetActive(controller && controller->CanLevelUpUpgradeItem(*widget->UpgradeItem()));
    }
}

void UpgradesPanel::UpgradeButton_OnClick(UpgradeItemWidget& sender) {
    AudioManager::PlaySound(SoundID::Button, true, 1.0f, false);
    UpgradesController* controller = _upgradesController.get();
    // The controller tests the maximum and the payment again, so a press on an outdated button
    // changes nothing.
    if (!controller || !sender.UpgradeItem() || !controller->TryUpgradeItem(*sender.UpgradeItem())) return;
    sender.UpdateData();
    // The balance drops before the level rises, so a refresh set off by the wallet still sees the
    // old price. With 150 in hand, a price of 60 and a next price of 100, the remaining 90 passes
    // against 60 but fails here against 100.
    RefreshWidgetsActivity();
}

#pragma once
// The row of upgrade buttons: in the menu it lists the items shown before a level (OnStart), in
// the finish panel those shown after it (OnEnd). One button per enabled item, in the
// controller's order; each can be pressed exactly while its item can be bought, which follows
// every change of the wallet's balance, and buys one level per press.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>
#include <vector>

class UpgradeItemBase;
class UpgradeItemWidget;
class UpgradesController;

class UpgradesPanel : public engine::Component {
public:
    // Authored: the parent of the buttons (a layout group) and the button's template.
    engine::Ref<engine::GameObject> itemsContainer;
    std::string upgradeItemWidgetTemplate;

    // Once: builds the buttons (hidden) and follows the wallet.
    void Initialize(UpgradesController& upgradesController, bool showDisplayOrderStartItems);
    // Shows every button.
    void Show();
    // Every button can be pressed exactly when its item can be bought.
    void RefreshWidgetsActivity();
    bool IsUpgradeItemDisplayOrderMatchWithThis(const UpgradeItemBase& upgradeItem) const;
    void UpgradeButton_OnClick(UpgradeItemWidget& sender);

    bool IsInitialized() const { return _isInitialized; }
    bool ShowsDisplayOrderStartItems() const { return _showsDisplayOrderStartItems; }
    UpgradesController* Controller() const { return _upgradesController.get(); }
    const std::vector<engine::Ref<UpgradeItemWidget>>& UpgradeItemWidgets() const { return _upgradeItemWidgets; }

    static void Describe(engine::TypeDescriptor<UpgradesPanel>& d);

private:
    void CreateWidgets();

    bool _isInitialized = false;
    bool _showsDisplayOrderStartItems = false;
    engine::Ref<UpgradesController> _upgradesController;
    std::vector<engine::Ref<UpgradeItemWidget>> _upgradeItemWidgets;
};

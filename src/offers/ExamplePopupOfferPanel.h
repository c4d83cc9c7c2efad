#pragma once
// The stronger-gun offer's panel: the icon of the next gun level and the statistics block of
// the current level against the next, a rate that would fall shown rising by as much.

#include "offers/PopupOfferPanelBase.h"

#include <map>
#include <string>

class ExamplePopupOffer;

class ExamplePopupOfferPanel : public PopupOfferPanelBase {
public:
    std::string_view PopupOfferType() const override { return "ExamplePopupOffer"; }

    static void Describe(engine::TypeDescriptor<ExamplePopupOfferPanel>& d) { d.Base<PopupOfferPanelBase>(); }

protected:
    void OnInitialize() override {}
    void OnPrepare() override;
    void OnShown() override {}
    void OnClosed(bool) override {}

private:
    // The icon a gun level's visual template names; "" when it has none.
    std::string VisualIcon(const std::string& visualTemplate);

    std::map<std::string, std::string, std::less<>> _iconsByTemplate;
};

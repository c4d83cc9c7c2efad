/*
 * Fills the panel's two texts with the limit now and the limit after a claim. OnPrepare reads the
 * current step from GameplayController, the two static functions turn a step into text, and
 * LimitAt looks up the numbers for both. No text is cached, so a raised step shows at the next
 * preparation.
 */
#include "offers/MathGateLimitPopupOfferPanel.h"

#include "engine/ui/Text.h"
#include "game/GameConfigs.h"
#include "game/GameplayController.h"
#include "utilities/GenericUtilities.h"

#include <fmt/format.h>

namespace {

int LimitAt(int limitIndex) {
    const GameConfigs* configs = GameConfigs::Instance();
    // Without a configuration both limits read 0, and the texts are still built.
    return configs ? GenericUtilities::GetContinousData(configs->MathGateLimits, limitIndex) : 0;
}

}  // namespace

std::string MathGateLimitPopupOfferPanel::InfoText(int limitIndex) {
    return fmt::format(
        "Increases gate limit from\n<u><color=#333333>{0}</color></u> to <u><color=#119900> "
        "<size=45>{1}</size></color></u>",
        LimitAt(limitIndex), LimitAt(limitIndex + 1));
}

std::string MathGateLimitPopupOfferPanel::PopupInfoText(int limitIndex) {
    return fmt::format("+{0}", LimitAt(limitIndex + 1));
}

void MathGateLimitPopupOfferPanel::OnPrepare() {
    const int limitIndex = GameplayController::MathGateLimitIndex();
    // A text that is not assigned is left out, and the other is still filled.
    if (engine::Text* info = infoText.get()) info->SetText(InfoText(limitIndex));
    if (engine::Text* popupInfo = popupInfoText.get()) popupInfo->SetText(PopupInfoText(limitIndex));
}

void MathGateLimitPopupOfferPanel::Describe(engine::TypeDescriptor<MathGateLimitPopupOfferPanel>& d) {
    d.Base<PopupOfferPanelBase>();
    d.Field("infoText", &MathGateLimitPopupOfferPanel::infoText);
    d.Field("popupInfoText", &MathGateLimitPopupOfferPanel::popupInfoText);
}

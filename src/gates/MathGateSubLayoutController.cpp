/*
 * Switches a panel's layout objects on and off from three flags.
 */
#include "gates/MathGateSubLayoutController.h"

#include "engine/core/GameObject.h"

namespace {

// A layout that is not set is skipped, so a panel need not have all four.
void SetActive(const engine::Ref<engine::GameObject>& layout, bool active) {
    if (engine::GameObject* object = layout.get()) object->SetActive(active);
}

}  // namespace

void MathGateSubLayoutController::Describe(engine::TypeDescriptor<MathGateSubLayoutController>& d) {
    d.Field("simpleLayout", &MathGateSubLayoutController::simpleLayout);
    d.Field("titleLayout", &MathGateSubLayoutController::titleLayout);
    d.Field("onlyTitleLayout", &MathGateSubLayoutController::onlyTitleLayout);
    d.Field("hiddenLayout", &MathGateSubLayoutController::hiddenLayout);
}

// The conditions exclude one another, so at most one layout is on. A title with the operation
// hidden gives onlyTitleLayout; adding isHidden gives hiddenLayout instead. Without a title,
// either of the other flags leaves all four off.
void MathGateSubLayoutController::ActivateLayout(bool hasTitle, bool hideOperation, bool isHidden) {
    SetActive(simpleLayout, !hasTitle && !hideOperation && !isHidden);
    SetActive(titleLayout, hasTitle && !hideOperation && !isHidden);
    SetActive(onlyTitleLayout, hideOperation && hasTitle && !isHidden);
    SetActive(hiddenLayout, hasTitle && isHidden);
}

void MathGateSubLayoutController::Deactivate() {
    SetActive(simpleLayout, false);
    SetActive(titleLayout, false);
    SetActive(onlyTitleLayout, false);
}

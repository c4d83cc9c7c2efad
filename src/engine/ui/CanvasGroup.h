#pragma once
// Fades and switches a whole sub-tree: `alpha` multiplies into every graphic below,
// `interactable` false makes every control below inert, and `blocksRaycasts` false makes the
// sub-tree invisible to the pointer so taps fall through to whatever lies underneath (how hidden
// panels stay in the scene without catching touches). Groups combine down the tree — alphas
// multiply, either switch off wins — until a group that ignores its parents.

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

template <typename T>
class TypeDescriptor;

class CanvasGroup : public Component {
public:
    // The combined effect of every enabled group on an object and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject& object);
    // Resolve(object).interactable, found without going further up than the first group that
    // forbids it: every control asks it every frame, and hidden panels forbid it near the top.
    static bool Interactable(const GameObject& object);
    // Whether any enabled group of the scene ignores its parents: only such a group can make a
    // sub-tree take the pointer again below a group that lets it through, so without one the
    // pointer search skips those sub-trees whole.
    static bool AnyIgnoresParentGroups(const Scene& scene);
    // Moves whenever a group's say over interaction may have changed (a group switched on or
    // off, its interactable or ignoreParentGroups flag changed), so a control can keep the
    // answer of Interactable while it stays where it is in the tree.
    static std::uint64_t InteractionChanges();

    float alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeDescriptor<CanvasGroup>& d);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine

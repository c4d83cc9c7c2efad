#pragma once
// A bright band sweeping across an image again and again (the rewarded button, to draw the
// eye): the image gets its own copy of the shine material, and the band crosses it in
// 1 / 0.4 = 2.5 s of real time, then starts over. Stopping leaves the band where it is.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>

namespace engine {
class Image;
class UiMaterial;
}  // namespace engine

class UGUIShineEffect : public engine::Component {
public:
    static constexpr float ShineSpeed = 0.4f;

    // Authored; the image the band crosses.
    engine::Ref<engine::Image> referenceImage;

    // The shine shader every shining image copies (it holds the band's place, "_ShineLocation").
    static const engine::UiMaterial& ReferenceShineMaterial();

    // Once; the effect runs only after it.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void StartShine() { _shine = true; }
    void StopShine() { _shine = false; }
    bool IsShining() const { return _shine; }
    // Where the band is, 0 at the left edge to 1 past the right.
    float ShinePosition() const { return _shinePositon; }

    void Update() override;

    static void Describe(engine::TypeDescriptor<UGUIShineEffect>& d);

private:
    bool _isInitialized = false;
    bool _shine = false;
    float _shinePositon = 0;
    float _shineSpeed = ShineSpeed;
    float _timer = 0;
    std::shared_ptr<engine::UiMaterial> _spriteMaterial;
};

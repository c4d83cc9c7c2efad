#pragma once
// The mini game's play button: a large button on a screen canvas of the mini game's own, above
// the gameplay panels, tinted dark (and covered, when its content gives it a cover) while it
// cannot be pressed. A click raises OnPlayButtonClick.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class Button;
}  // namespace engine

class MiniGameDisplay : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Button> playButton;

    // Hides the button, listens to it alone and makes it not interactable.
    void Initialize();
    void ShowPlayButton();
    void HidePlayButton();
    void SetPlayButtonActiveState(bool isActive);

    bool IsInitialized() const { return _isInitialized; }
    engine::Button* PlayButton() const { return playButton.get(); }

    engine::Event<> OnPlayButtonClick;

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<MiniGameDisplay>& d);

private:
    bool _isInitialized = false;
};

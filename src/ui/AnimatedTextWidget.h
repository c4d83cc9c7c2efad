#pragma once
// Typewriter text: the label on the same object types its own text out one character every
// timePerCharacter seconds after startDelay, holds it for endDelay, then starts over (loop) or
// stays complete. The text to type is what the label showed when the widget was created.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>

namespace engine {
class Text;
}

class AnimatedTextWidget : public engine::Component {
public:
    // Authored.
    float timePerCharacter = 0.1f;
    float startDelay = 0.0f;
    float endDelay = 0.0f;
    bool loop = true;
    bool startOnEnable = true;

    void StartAnimation();
    bool IsAnimating() const { return _animationStartTime >= 0.0f; }

    // Each time the text has been typed out and held.
    engine::Event<> OnAnimationFinished;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(engine::TypeDescriptor<AnimatedTextWidget>& d);

private:
    void ShowCharacters(int count);

    engine::Ref<engine::Text> _textMesh;
    std::u32string _fullText;
    int _currentCharacterIndex = -1;
    float _animationStartTime = -1.0f;
};

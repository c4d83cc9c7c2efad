/*
 * Types a label's text out by elapsed time. Awake takes the text from the label and blanks it,
 * StartAnimation stamps the start time, and Update works out from the clock how many characters
 * should be visible. A negative _animationStartTime means idle, and Update then does nothing.
 */
#include "ui/AnimatedTextWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

void AnimatedTextWidget::Describe(engine::TypeDescriptor<AnimatedTextWidget>& d) {
    d.Field("timePerCharacter", &AnimatedTextWidget::timePerCharacter).Range(0.001, 10);
    d.Field("startDelay", &AnimatedTextWidget::startDelay).Range(0, 60);
    d.Field("endDelay", &AnimatedTextWidget::endDelay).Range(0, 60);
    d.Field("loop", &AnimatedTextWidget::loop);
    d.Field("startOnEnable", &AnimatedTextWidget::startOnEnable);
}

void AnimatedTextWidget::Awake() {
    _textMesh.Reset(GetComponent<engine::Text>());
    if (engine::Text* label = _textMesh.get()) {
        // Decoded to UTF-32 so that cutting the text by count cannot split a multi-byte character.
        _fullText = engine::Utf8::Decode(label->text());
        label->SetText("");
    }
}

void AnimatedTextWidget::OnEnable() {
    if (startOnEnable) StartAnimation();
}

void AnimatedTextWidget::StartAnimation() {
    _animationStartTime = static_cast<float>(engine::Time::time());
    _currentCharacterIndex = -1;
    ShowCharacters(0);
}

void AnimatedTextWidget::ShowCharacters(int count) {
    if (engine::Text* label = _textMesh.get()) {
        label->SetText(engine::Utf8::Encode(std::u32string_view(_fullText).substr(0, static_cast<std::size_t>(count))));
    }
}

void AnimatedTextWidget::Update() {
    if (_animationStartTime < 0.0f) return;
    const float elapsed = static_cast<float>(engine::Time::time()) - _animationStartTime;
    const int length = static_cast<int>(_fullText.size());
    // A zero time per character would divide by zero; such text appears at once.
    const float perCharacter = std::max(timePerCharacter, 1e-6f);
    int index = -1;
    if (elapsed >= startDelay) {
        // The first character appears after one full character time, hence length + 1: four
        // characters at 0.1 s are complete at 0.4 s and held until 0.5 s, plus endDelay.
        if (elapsed > startDelay + endDelay + perCharacter * static_cast<float>(length + 1)) {
            if (loop) {
                StartAnimation();
            } else {
                _animationStartTime = -1.0f;
                ShowCharacters(length);
            }
            // Raised after the state has changed, so listeners find IsAnimating true for a looping
            // text and false for one that has ended.
            OnAnimationFinished.Raise();
            return;
        }
        // The index is that of the last visible character, −1 for none: at 0.25 s with 0.1 s each,
        // floor(2.5) − 1 = 1 shows two. The upper bound keeps the full text during the hold.
        index = std::min(static_cast<int>(std::floor((elapsed - startDelay) / perCharacter)) - 1, length - 1);
    }
    // The label is set only when the count changes, not every frame.
    if (index != _currentCharacterIndex) {
        _currentCharacterIndex = index;
        ShowCharacters(index + 1);
    }
}

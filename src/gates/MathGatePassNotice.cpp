/*
 * Shows a short floating text that pops up, rises, fades and hides itself again. Awake stores the
 * label's resting place and switches the label off, and Show starts from that stored place each
 * time, so Awake has to run first. A single tween sequence drives one showing, and a new call
 * kills the old one before starting over.
 */
#include "gates/MathGatePassNotice.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float PopDuration = 0.25f;
constexpr float PopOvershoot = 0.45f;
// The last part of the show, in which the notice fades.
constexpr float FadeShare = 0.3f;

}  // namespace

void MathGatePassNotice::Describe(engine::TypeDescriptor<MathGatePassNotice>& d) {
    d.Field("label", &MathGatePassNotice::label).Required();
    d.Field("showDuration", &MathGatePassNotice::showDuration).Range(0.1, 10);
    d.Field("riseDistance", &MathGatePassNotice::riseDistance).Range(0, 10);
}

void MathGatePassNotice::Awake() {
    if (engine::WorldText* text = label.get()) {
        _restPosition = text->transform().localPosition();
        text->gameObject().SetActive(false);
    }
}

bool MathGatePassNotice::IsShowing() const {
    const engine::WorldText* text = label.get();
    return text && text->gameObject().activeSelf();
}

void MathGatePassNotice::Show(const std::string& text, const engine::Color& color) {
    engine::WorldText* shown = label.get();
    if (!shown) return;
    // The old sequence must die first, or its closing callback would hide the new text early.
    _sequence.Kill();
    engine::Transform& t = shown->transform();
    shown->text = text;
    shown->color = color;
    shown->gameObject().SetActive(true);
    t.SetLocalPosition(_restPosition);
    t.SetLocalScale(glm::vec3(0.4f));
    engine::Ref<engine::WorldText> ref(shown);
    _sequence = engine::Tweens::CreateSequence();
    // At the default 1.2 seconds the pop ends at 0.25, the rise runs throughout, the fade starts
    // at 0.84 and lasts 0.36, and the callback then hides the label.
    _sequence.Append(engine::Tweens::Scale(t, 1.0f, PopDuration).SetEase(engine::Ease::OutBack, 1.70158f + PopOvershoot))
        .Join(engine::Tweens::LocalMove(t, _restPosition + glm::vec3(0.0f, riseDistance, 0.0f), showDuration))
        .Insert(showDuration * (1.0f - FadeShare),
                engine::Tweens::Float(1.0f, 0.0f, showDuration * FadeShare,
                                      [ref](float alpha) {
                                          if (ref) ref->color.a = alpha;
                                      }))
        .AppendCallback([ref] {
            if (ref) ref->gameObject().SetActive(false);
        })
        .SetLink(gameObject());
}

/*
 * Builds interface objects in layers: Rect creates and places an object, Panel and Label add an
 * image or a text to one, and the buttons and the switch are put together from those. The controls
 * pass their place through Touchable first. Their background image catches the pointer and is also
 * the target graphic. Rect returns the object itself, the other builders the component they added.
 */
#include "ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace {

// Raises each side of a control to the minimum touch size on its own. With the minimum of 120, a
// point-anchored place of 200 x 80 becomes 200 x 120. It works on a copy, so the caller's place
// keeps its size.
UiFactory::Place Touchable(UiFactory::Place place) {
    // Stretched rectangles get their size from the parent; only fixed sizes are raised.
    if (place.anchorMin.x == place.anchorMax.x) place.size.x = std::max(place.size.x, UiStyle::MinTouchTarget);
    if (place.anchorMin.y == place.anchorMax.y) place.size.y = std::max(place.size.y, UiStyle::MinTouchTarget);
    return place;
}

}  // namespace

engine::GameObject& UiFactory::Rect(const std::string& name, engine::Transform& parent, const Place& place) {
    engine::GameObject& object = parent.gameObject().scene().CreateGameObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetAnchoredPosition(place.position);
    // The size is added to the span between the anchors. Stretch has anchors from 0 to 1 and a
    // size of 0, which fills the parent; with a point anchor the size is the whole side.
    rect.SetSizeDelta(place.size);
    return object;
}

engine::Image& UiFactory::Panel(const std::string& name, engine::Transform& parent, const Place& place,
                                engine::Color color, bool rounded, bool catchesPointer) {
    auto& image = Rect(name, parent, place).AddComponent<engine::Image>();
    image.SetColor(color);
    // Pictures laid over a control pass false here, otherwise they would take the taps meant for
    // the background beneath them.
    image.SetRaycastTarget(catchesPointer);
    if (rounded) {
        image.SetSprite(&engine::SpriteAtlas::Instance().Get(engine::BuiltinSprite::RoundedRect));
        // Sliced drawing keeps the rounded corners in shape while the middle stretches to the
        // panel's size.
        image.SetType(engine::Image::Type::Sliced);
    }
    return image;
}

engine::Text& UiFactory::Label(const std::string& name, engine::Transform& parent, const Place& place,
                               const std::string& text, float fontSize, engine::Color color) {
    auto& label = Rect(name, parent, place).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(true);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // A caption too long for its rectangle is drawn smaller instead of running over the edge.
    label.SetOverflow(engine::TextOverflow::ShrinkToFit);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& UiFactory::TextButton(const std::string& name, engine::Transform& parent, const Place& place,
                                      const std::string& caption, engine::Color color, engine::Color textColor) {
    engine::Image& background = Panel(name, parent, Touchable(place), color, true, true);
    auto& button = background.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    engine::Text& text = Label("Label", background.transform(), Place::Stretch(), caption, UiStyle::ButtonTextSize, textColor);
    text.SetOutlineColor(UiStyle::Outline);
    // Only captions in TextLight get a visible outline; for other colours the width is 0 and the
    // outline colour set above has no effect.
    text.SetOutlineWidth(textColor == UiStyle::TextLight ? 0.4f : 0.0f);
    return button;
}

engine::Button& UiFactory::IconButton(const std::string& name, engine::Transform& parent, const Place& place,
                                      engine::BuiltinSprite icon, engine::Color color, engine::Color iconColor) {
    engine::Image& background = Panel(name, parent, Touchable(place), color, true, true);
    auto& button = background.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    // Anchors from 0.18 to 0.82 with no added size give the icon the middle 64% of the background:
    // on a 120 x 120 button that is 76.8 x 76.8. It follows the button's size.
    engine::Image& picture = Panel("Icon", background.transform(), {{0.18f, 0.18f}, {0.82f, 0.82f}, {0, 0}, {0, 0}},
                                   iconColor, false, false);
    picture.SetSprite(&engine::SpriteAtlas::Instance().Get(icon));
    // Within that area a sprite that is not square keeps its proportions.
    picture.SetPreserveAspect(true);
    return button;
}

engine::Toggle& UiFactory::Switch(const std::string& name, engine::Transform& parent, const Place& place) {
    engine::Image& track = Panel(name, parent, Touchable(place), UiStyle::SwitchOff, true, true);
    auto& toggle = track.gameObject().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&track);
    // Created before the "On" image, which has to be drawn over it.
    Label("Off", track.transform(), Place::Stretch(), "OFF", UiStyle::BodyTextSize, UiStyle::TextLight);
    // Drawn only while on, covering the grey track and its OFF caption with a green pill that
    // has no children (a child of it would stay visible while off).
    engine::Image& on = Panel("On", track.transform(), Place::Stretch(), UiStyle::PrimaryButton, true, false);
    // The pill was made with catchesPointer false, so a tap on it still reaches the track.
    toggle.SetGraphic(&on);
    return toggle;
}

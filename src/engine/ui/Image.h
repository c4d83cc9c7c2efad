#pragma once
// A sprite drawn in a rectangle, tinted by the colour. Without a sprite it is a solid rectangle.
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect)
//   Sliced  the sprite's borders keep their size and only the middle stretches: rounded panels
//   Filled  only `fillAmount` of the sprite is drawn — from one edge (horizontal, vertical) or
//           swept around the centre (radial) — for progress bars and timers
// Its preferred layout size is the sprite's size.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiLayout.h"

namespace engine {

struct Sprite;
template <typename T>
class TypeDescriptor;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal uses Left/Right, Vertical uses Bottom/Top, Radial360 all four
    // (the edge the sweep starts from).
    enum class FillOrigin { Bottom, Right, Top, Left };

    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { SetSpriteField(_sprite, sprite); }
    // Shown instead of the sprite while set (controls swap sprites for their states with it).
    const Sprite* overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(const Sprite* sprite) { SetSpriteField(_overrideSprite, sprite); }
    // The sprite actually drawn.
    const Sprite* activeSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value) { _fillCenter = value; }
    // Sliced borders are divided by this: 2 draws the corners at half size.
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    float PreferredSize(int axis) const override;

    // Authored; the sprite by its atlas name (see SpriteAtlas), "" for none.
    static void Describe(TypeDescriptor<Image>& d);

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

private:
    // The sprite is the size the image asks a layout group for.
    void SetSpriteField(const Sprite*& field, const Sprite* sprite) {
        if (field == sprite) return;
        field = sprite;
        UiLayout::MarkSizeChanged(*this);
    }
    void AddSimple(UiMeshBatch& batch, const Sprite& sprite, UiRect rect) const;
    void AddSliced(UiMeshBatch& batch, const Sprite& sprite, const UiRect& rect) const;
    void AddFilled(UiMeshBatch& batch, const Sprite& sprite, const UiRect& rect) const;
    void AddRadial(UiMeshBatch& batch, const Sprite& sprite, const UiRect& rect) const;

    const Sprite* _sprite = nullptr;
    const Sprite* _overrideSprite = nullptr;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    float _pixelsPerUnitMultiplier = 1;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    bool _fillClockwise = true;
    float _fillAmount = 1;
};

}  // namespace engine

#pragma once
// Implemented by components that tell layout groups how big their object wants to be along an
// axis (0 horizontal, 1 vertical). A negative value means "no opinion"; when several components
// answer, the highest priority with an opinion wins (the LayoutElement overrides the rest).

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int /*axis*/) const { return -1; }
    virtual float PreferredSize(int /*axis*/) const { return -1; }
    virtual float FlexibleSize(int /*axis*/) const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine

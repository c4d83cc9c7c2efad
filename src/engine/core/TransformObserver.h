#pragma once
// Told when what a transform's object is built from changes: its own pose (not an ancestor's),
// its place among parents and siblings, its activity, or the set and switches of its
// components. Lets a component keep something derived from them (a laid-out screen UI) instead
// of working it out again every frame. A transform has at most one observer.

namespace engine {

class TransformObserver {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformObserver() = default;
};

}  // namespace engine

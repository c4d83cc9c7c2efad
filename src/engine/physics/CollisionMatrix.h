#pragma once
// Which pairs of layers touch each other: contacts, trigger reports and character sweeps all
// consult it. Symmetric; every pair collides until told otherwise.

#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix {
public:
    CollisionMatrix();

    // Layers outside 0..31 are refused with a warning.
    void Set(int layerA, int layerB, bool collide);
    bool Get(int layerA, int layerB) const;
    // The layers that `layer` collides with, as a layer mask.
    std::uint32_t Mask(int layer) const;

    // A game object's layer as the matrix reads it: anything outside 0..31 counts as layer 0.
    static int Sanitize(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

private:
    std::array<std::uint32_t, 32> _rows;
};

}  // namespace engine

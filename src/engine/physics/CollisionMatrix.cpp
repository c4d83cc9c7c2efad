/*
 * Holds one 32-bit row per layer and writes both rows of a pair on each change, so a lookup from
 * either side gives the same answer.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

namespace engine {

CollisionMatrix::CollisionMatrix() { _rows.fill(LayerMask::AllLayers); }

void CollisionMatrix::Set(int layerA, int layerB, bool collide) {
    if (LayerMask::Bit(layerA) == 0 || LayerMask::Bit(layerB) == 0) {
        Log::Warning("Layer collision {}-{} ignored: layers are 0..31", layerA, layerB);
        return;
    }
    auto& rowA = _rows[static_cast<std::size_t>(layerA)];
    auto& rowB = _rows[static_cast<std::size_t>(layerB)];
    if (collide) {
        rowA |= LayerMask::Bit(layerB);
        rowB |= LayerMask::Bit(layerA);
    } else {
        // Set(3, 5, false) clears bit 5 in row 3 and bit 3 in row 5.
        rowA &= ~LayerMask::Bit(layerB);
        rowB &= ~LayerMask::Bit(layerA);
    }
}

bool CollisionMatrix::Get(int layerA, int layerB) const {
    // Both layers are sanitized, so Get(40, 5) answers as Get(0, 5).
    return (Mask(layerA) & LayerMask::Bit(Sanitize(layerB))) != 0;
}

std::uint32_t CollisionMatrix::Mask(int layer) const { return _rows[static_cast<std::size_t>(Sanitize(layer))]; }

}  // namespace engine

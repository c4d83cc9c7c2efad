#pragma once
// The "hash" of a headless line: one stable hash (engine::StableHash) of the game's state at the
// end of a level, so that two runs, or a run and its replay, can be compared by one field. It
// takes in the character as play ended (alive, where on the road, where in the world), its gun
// stats with every part of their sums, the guns in the row and the active skills; then, once the
// finish panel is done, the wallet and every saved key with its type and value. Floats go in by
// their bits: the same seed and input step the same floats, and no pointer or address goes in.

#include "engine/core/StableHash.h"

class GameplayController;
class PlayerWallet;

namespace engine {
class KeyValueStore;
}  // namespace engine

class GameStateHash {
public:
    // The level's end of play: the character, its gun and its skills (missing ones count as such).
    void AddPlay(const GameplayController& gameplay);
    // What the level left behind: the wallet and the whole save.
    void AddProgress(const PlayerWallet* wallet, const engine::KeyValueStore& save);

    std::string Hex() const { return _hash.Hex(); }

private:
    engine::StableHash _hash;
};

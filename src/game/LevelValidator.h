#pragma once
// What only a built level can get wrong. Strict loading sees each value on its own; whether a
// gate stands past the end of the road, two gates stand in each other, or a mini game has no
// chips to feed it shows only once the roads are laid out. So the validator builds the level in
// a scene of its own, as the level manager would, and looks at where everything ended up:
//
// - an object past the road's end, or on the pre-ending road (which lays out its own rows and
//   changes its length with the player's progress);
// - an object wider than the road where it stands (it would overhang both edges);
// - two gates whose panels overlap;
// - a mini game with no chip on the stretch of road that feeds it;
// - a level without a pre-ending road or without an ending area;
// - an object the runner never reaches: behind the start, or a chip that feeds no mini game.
//
// Each problem names the level and the object by its path under the level's root.

#include <string>
#include <vector>

class GameConfigs;

namespace engine {
class TemplateLibrary;
}

class LevelValidator {
public:
    // Builds `levelTemplate` with `configs` in force (as a fresh save would see it) and lists
    // its problems, each as "level: object: what is wrong"; empty when the level is sound.
    static std::vector<std::string> Validate(const engine::TemplateLibrary& templates, const std::string& levelTemplate,
                                             const GameConfigs& configs);
};

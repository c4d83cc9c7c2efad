#pragma once
// volleyrun --level-map LEVEL --out FILE.png: a picture of one level from above, drawn offscreen
// by the game's own renderer. The level is built by the real game (in a throw-away save), waits
// in its menu as a player would see it before the first tap, and is then looked at through an
// orthographic camera straight down. The road is cut into stretches of equal length (60 m at
// most), each drawn as one column with the road running up the column, and the columns stand
// side by side left to right: the start at the bottom of the first, the ending at the top of
// the last.
//
// Labels float over everything the map should tell: each gate panel's stat and operation ("?"
// before a hidden one), enemies and blocks with their health, chips, mini games, the pre-ending
// road with its rows and each block's health, the ending, and the distance every 20 m.

#include "AppOptions.h"

#include "platform/DesktopPlatform.h"

#include <glm/glm.hpp>

#include <vector>

class LevelMap {
public:
    // The road as a line of samples a metre apart: the centre and the half width there.
    struct RoadSample {
        glm::vec3 centre{0.0f};
        float halfWidth = 0.0f;
    };
    // One column: the stretch's centre on the ground and the direction that points up the picture.
    struct Column {
        glm::vec3 centre{0.0f};
        glm::vec3 up{0.0f, 0.0f, 1.0f};
    };
    struct Layout {
        std::vector<Column> columns;
        // Metres each column shows across and along; the same for every column.
        float width = 0.0f;
        float length = 0.0f;
    };

    // Cuts the road into the fewest columns of at most `stretch` metres, all of one length,
    // wide enough for the widest stretch, with `margin` metres on every side.
    static Layout Plan(const std::vector<RoadSample>& road, float stretch, float margin);

    // Draws the level on the desktop's offscreen canvas; returns the exit code (1 with a logged
    // reason on failure).
    static int Draw(const AppOptions& options, platform::DesktopPlatform& desktop);
};

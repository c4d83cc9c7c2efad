#pragma once
// The pre-ending high score: the deepest row of the pre-ending road at which the character died
// since the last completed level ("PreEndingHighscoreDepthIndex", -1 when none). A sign across
// the road marks it on the pre-ending road of the following levels until a level is completed.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>

class HighScoreTracker : public engine::Component {
public:
    // A template of content/templates.
    std::string highScoreSignTemplate;

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Stores the depth when it is deeper than the stored one.
    static void TryUpdateHighScore(int depthIndex);
    static void ClearHighScore();
    // When a high score is stored, places the sign at its row on the current level's
    // pre-ending road; the sign goes with the level.
    void TryCreateHighScoreSign();

    static int PreEndingHighscoreDepthIndex();
    static bool HasRecordedAnyHighScore();

    static void Describe(engine::TypeDescriptor<HighScoreTracker>& d);

private:
    bool _isInitialized = false;
};

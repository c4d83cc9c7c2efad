/*
 * Keeps one row index in the saved preferences and turns it into a sign inside the level. The
 * static methods go straight to the saved key, so recording or clearing a score needs no tracker
 * object and no cached copy can go stale. Placing the sign reads the same key but also needs a
 * current level with its pre-ending road, so it has to come after the level is created.
 */
#include "game/HighScoreTracker.h"

#include "engine/save/PlayerPrefs.h"
#include "ending/PreEndingSplineRoad.h"
#include "game/GameContent.h"
#include "game/LevelManager.h"
#include "game/PlayerPrefKeys.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

int HighScoreTracker::PreEndingHighscoreDepthIndex() {
    return engine::PlayerPrefs::GetInt(PlayerPrefKeys::PreEndingHighscoreDepthIndex, -1);
}

bool HighScoreTracker::HasRecordedAnyHighScore() {
    // Tests for the key, not its value, so a stored 0 counts as a record.
    return engine::PlayerPrefs::HasKey(PlayerPrefKeys::PreEndingHighscoreDepthIndex);
}

void HighScoreTracker::TryUpdateHighScore(int depthIndex) {
    // With nothing stored the left side is -1, so row 0 is saved; an equal depth writes nothing.
    if (PreEndingHighscoreDepthIndex() < depthIndex) {
        engine::PlayerPrefs::SetInt(PlayerPrefKeys::PreEndingHighscoreDepthIndex, depthIndex);
    }
}

void HighScoreTracker::ClearHighScore() { engine::PlayerPrefs::DeleteKey(PlayerPrefKeys::PreEndingHighscoreDepthIndex); }

void HighScoreTracker::TryCreateHighScoreSign() {
    if (!HasRecordedAnyHighScore() || highScoreSignTemplate.empty()) return;
    LevelManager* levels = LevelManager::Instance();
    RunnerLevel* level = levels ? levels->CurrentRunnerLevelInstance() : nullptr;
    const GameContent* content = GameContent::Active();
    RoadManager* roads = level ? level->roadManager() : nullptr;
    auto* preEnding = roads ? dynamic_cast<PreEndingSplineRoad*>(roads->PreEndingRoad()) : nullptr;
    // A null anywhere in the chain above, or a pre-ending road of another type, ends here without
    // a sign.
    if (!preEnding || !content) return;
    engine::GameObject* sign = content->Templates().Instantiate(highScoreSignTemplate, scene(), &level->transform());
    if (!sign) return;
    // Across the road, which need not run along +z after the level's curves.
    sign->transform().SetPositionAndRotation(preEnding->GetPositionForDepth(PreEndingHighscoreDepthIndex()),
                                             preEnding->GetEntryPoint().Rotation);
    sign->transform().SetLocalScale(glm::vec3(1.0f));
}

void HighScoreTracker::Describe(engine::TypeDescriptor<HighScoreTracker>& d) {
    d.Field("highScoreSignTemplate", &HighScoreTracker::highScoreSignTemplate).TemplateName();
}

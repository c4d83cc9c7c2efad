/*
 * Refreshes the level label and the road bar every frame. The label is guarded twice, by the
 * save's revision and by the level already shown, while the bar is worked out anew from the runner
 * and the road and drops to zero when either is missing.
 */
#include "ui/LevelProgressWidget.h"

#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <algorithm>
#include <string>

void LevelProgressWidget::Describe(engine::TypeDescriptor<LevelProgressWidget>& d) {
    d.Field("levelText", &LevelProgressWidget::levelText);
    d.Field("progressFill", &LevelProgressWidget::progressFill);
}

float LevelProgressWidget::Progress(float roadDistance, float roadLength) {
    // The negated test also sends a NaN length to 0 and keeps the division from meeting zero.
    if (!(roadLength > 0.0f)) return 0.0f;
    // A distance of 30 on a road of 120 gives 0.25; running past the end stays at 1.
    return std::clamp(roadDistance / roadLength, 0.0f, 1.0f);
}

void LevelProgressWidget::Update() {
    const GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!game) return;
    // The level is saved; the save is read again only once it has changed (a read a frame cost
    // a database query a frame).
    const std::uint64_t revision = engine::PlayerPrefs::Store().Revision();
    // The revision is marked as read only when there is a label, so one assigned later still gets
    // its text.
    if (engine::Text* text = levelText.get(); text && revision != _readRevision) {
        _readRevision = revision;
        // Other saves raise the revision too; the text is rebuilt only when the level itself
        // differs.
        if (const int level = LevelManager::ReadableLinearLevelIndex(); level != _shownLevel) {
            _shownLevel = level;
            text->SetText("Level " + std::to_string(_shownLevel));
        }
    }
    engine::Image* fill = progressFill.get();
    if (!fill) return;
    const GameplayController* gameplay = game->gameplayController.get();
    const MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
    const RunnerFollowerBase* follower = player ? player->runnerFollower() : nullptr;
    const LevelManager* levels = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
    const RunnerLevel* level = levels ? levels->CurrentRunnerLevelInstance() : nullptr;
    const RoadManager* roads = level ? level->roadManager() : nullptr;
    // Both ends of the chain are needed: the follower gives the distance, the road manager the
    // length.
    fill->SetFillAmount(follower && roads ? Progress(follower->ActiveRoadDistance(), roads->TotalRoadLength()) : 0.0f);
}

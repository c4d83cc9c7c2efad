/*
 * Folds the game's state at a level's end into one running hash, in two steps that share it.
 * HeadlessSession starts a fresh hash when play finishes and calls AddPlay at once, then calls
 * AddProgress when the menu returns, just before it reads the hex. Adding, dropping or reordering
 * a value here changes what is hashed, so recordings that carry hash notes from before would be
 * reported as parted.
 */
#include "GameStateHash.h"

#include "combat/GameplayElementStat.h"
#include "combat/ProjectileThrowerStats.h"
#include "economy/PlayerWallet.h"
#include "engine/core/Transform.h"
#include "engine/save/KeyValueStore.h"
#include "game/GameplayController.h"
#include "runner/MainPlayerController.h"
#include "runner/RunnerFollowerBase.h"
#include "squad/SkillBase.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"

#include <type_traits>
#include <variant>

namespace {

void AddStat(engine::StableHash& hash, const GameplayElementStat& stat) {
    // The parts go in beside the final value, so runs that reach the same total from different
    // sums still differ.
    hash.Add(stat.BasePercent()).Add(stat.UpgradePercent()).Add(stat.SkillEffectorValue()).Add(stat.FinalPercent());
    hash.Add(stat.FinalValue());
}

}  // namespace

void GameStateHash::AddPlay(const GameplayController& gameplay) {
    MainPlayerController* player = gameplay.MainPlayerController();
    // The flag goes in even for a missing player, which keeps that case apart from a player whose
    // values are all zero.
    _hash.Add(player != nullptr);
    if (player) {
        _hash.Add(player->IsDead());
        const glm::vec3 position = player->transform().position();
        _hash.Add(position.x).Add(position.y).Add(position.z);
        const RunnerFollowerBase* follower = player->runnerFollower();
        _hash.Add(follower != nullptr);
        if (follower) _hash.Add(follower->ActiveRoadDistance()).Add(follower->ActiveRoadOffset());
        const ProjectileThrowerStats* stats = player->GunStats();
        _hash.Add(stats != nullptr);
        if (stats) {
            for (const GameplayElementStat* stat : {&stats->Power, &stats->Rate, &stats->Range}) AddStat(_hash, *stat);
        }
        const SquadManager* squad = player->squadManager();
        // -1 means no squad, 0 a squad with an empty row of guns.
        _hash.Add(squad ? static_cast<int>(squad->ActiveMainGuns().size()) : -1);
    }
    const SkillManager* skills = gameplay.skillManager.get();
    _hash.Add(skills ? static_cast<int>(skills->ActiveSkills().size()) : -1);
    if (skills) {
        // Skills go in by list order, after their count.
        for (const SkillBase* skill : skills->ActiveSkills()) _hash.Add(skill->ConfigKey()).Add(static_cast<int>(skill->tier));
    }
}

void GameStateHash::AddProgress(const PlayerWallet* wallet, const engine::KeyValueStore& save) {
    _hash.Add(wallet != nullptr);
    if (wallet) _hash.Add(wallet->CurrencyAmount());
    const auto keys = save.Keys();
    _hash.Add(static_cast<int>(keys.size()));
    for (const std::string& key : keys) {
        _hash.Add(key);
        const auto value = save.Find(key);
        // The index records the stored type, so equal numbers saved as different types differ; -1
        // marks a listed key that Find does not return.
        _hash.Add(value ? static_cast<int>(value->index()) : -1);
        if (value) {
            std::visit(
                [this](const auto& v) {
                    // A value of no usable kind is told apart by its index alone.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) _hash.Add(v);
                },
                *value);
        }
    }
}

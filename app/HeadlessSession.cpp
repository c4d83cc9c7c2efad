#include "HeadlessSession.h"

#include "LevelBot.h"

#include "combat/ProjectileThrowerStats.h"
#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradeItemWidget.h"
#include "economy/UpgradesController.h"
#include "ending/BonusMoneyFinishPanelStage.h"
#include "ending/NoThanksButton.h"
#include "ending/PreEndingSplineRoad.h"
#include "ending/RewardedButton.h"
#include "ending/UpgradeFinishPanelStage.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "gates/MathGateManager.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/MiniGameChipItem.h"
#include "platform/headless/HeadlessLoop.h"
#include "runner/CameraController.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerFollowerBase.h"
#include "runner/RunnerLevel.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// A level that has not ended after this much play is stuck (the longest authored level runs
// well under two minutes).
constexpr double kStuckGameSeconds = 600.0;
// Waiting this long in one state without progress means the loop is stuck.
constexpr std::int64_t kStuckFrames = 60 * 60 * 15;
// The bot waits this many frames for a rewarded ad to load before it declines the bonus.
constexpr std::int64_t kRewardedPatienceFrames = 60 * 8;
// And taps the bonus's rewarded button at most this many times in one finish.
constexpr int kRewardedTries = 3;

// The screen of the loop playing the session (the headless phone, or the offscreen window).
float ScreenWidth() { return static_cast<float>(engine::Input::ScreenWidth()); }
float ScreenHeight() { return static_cast<float>(engine::Input::ScreenHeight()); }

// Whole amounts print as integers, others with at most `decimals` decimals (dividing by the
// power of ten gives the double nearest the short decimal, so it prints short).
nlohmann::ordered_json Number(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15) return static_cast<long long>(rounded);
    return rounded;
}

}  // namespace

HeadlessSession::HeadlessSession(engine::Scene& scene, const AppOptions& options, std::ostream& out)
    : _scene(scene), _options(options), _out(out), _marketingBot(scene, options, [this](engine::Button& button) {
          TapButton(button);
      }),
      _offerBot(scene, options, [this](engine::Button& button) { TapButton(button); }) {}

int HeadlessSession::Run() {
    platform::HeadlessLoop::Settings loop;
    loop.screenWidth = kScreenWidth;
    loop.screenHeight = kScreenHeight;
    loop.maxFrames = _options.frames;
    loop.beforeFrame = [this](std::int64_t frame) { BeforeFrame(frame); };
    loop.shouldStop = [this] { return ShouldStop(); };
    platform::HeadlessLoop::Run(_scene, loop);
    return ExitCode();
}

bool HeadlessSession::ShouldStop() {
    if (!_stuck && _framesInState > kStuckFrames) {
        _stuck = true;
        engine::Log::Error("headless run stuck in game state {} after {} levels", _lastState, _levelsDone);
    }
    return _stuck || (_options.levels > 0 && _levelsDone >= _options.levels);
}

void HeadlessSession::Tap(float x, float y) {
    engine::Input::PointerPressed(x, y);
    _pressPending = true;
}

void HeadlessSession::BeforeFrame(std::int64_t /*frame*/) {
    if (_pressPending) {
        // Released a frame after the press, like a quick finger.
        const glm::vec2 p = engine::Input::PointerPosition();
        engine::Input::PointerReleased(p.x, p.y);
        _pressPending = false;
        return;
    }
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!game) return;
    SubscribeOnce();

    const int state = static_cast<int>(game->CurrentGameState());
    if (state != _lastState) {
        _lastState = state;
        _framesInState = 0;
        if (game->CurrentGameState() == GameState::Gameplay) _levelStartTime = engine::Time::time();
        if (game->CurrentGameState() == GameState::Menu && _awaitingLine) PrintLevelLine();
    }
    ++_framesInState;
    if (_marketingBot.Act(game->CurrentGameState() == GameState::Menu)) return;
    if (_offerBot.Act()) return;

    switch (game->CurrentGameState()) {
        case GameState::Menu:
            // Give the menu a moment to pop in, then tap the road: a tap outside the UI starts.
            if (_framesInState % 60 == 20) Tap(ScreenWidth() * 0.5f, ScreenHeight() * 0.45f);
            break;
        case GameState::Gameplay:
            if (ChipMiniGame* miniGame = ActiveMiniGame()) {
                // The cards need the finger: steering lets go first, a frame before any card.
                if (ReleaseSteering()) break;
                GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
                CameraController* cameraController = gameplay->cameraController.get();
                MainPlayerController* player = gameplay->MainPlayerController();
                SquadManager* squad = player ? player->squadManager() : nullptr;
                if (engine::Camera* camera = cameraController ? cameraController->GameCamera() : nullptr) {
                    _miniGameBot.Step(*miniGame, squad ? squad->MainPetGunController() : nullptr, *camera);
                }
            } else {
                _miniGameBot.Reset();
                if (_options.bot) Steer();
            }
            if (engine::Time::time() - _levelStartTime > kStuckGameSeconds) _framesInState = kStuckFrames + 1;
            break;
        case GameState::FinishSuccess:
        case GameState::FinishFail:
            ReleaseSteering();
            // Twice a second, giving each stage time to pop in as a player's eye would.
            if (_framesInState % 30 == 15) TapFinishPanel();
            break;
        default:
            break;
    }
}

void HeadlessSession::SubscribeOnce() {
    if (_subscribed) return;
    GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
    if (!gameplay) return;
    // The wallet exists from the game manager's first frame on.
    PlayerWallet* wallet = GameManager::Instance()->MainWallet();
    if (!wallet) return;
    gameplay->OnGameplayFinished.Subscribe([this](bool success) { OnGameplayFinished(success); });
    wallet->OnCurrencyChanged.Subscribe(
        [this](PlayerWallet&, const TransactionData& transaction) { MainWallet_OnCurrencyChanged(transaction); });
    _subscribed = true;
}

void HeadlessSession::MainWallet_OnCurrencyChanged(const TransactionData& transaction) {
    if (_awaitingLine && transaction.SourceID == BonusMoneyFinishPanelStage::MoneySourceID) {
        _finished.bonus += transaction.ChangeAmount;
    }
}

void HeadlessSession::OnGameplayFinished(bool success) {
    GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
    LevelManager* levels = LevelManager::Instance();
    _finished = {};
    _finished.level = LevelManager::ReadableLinearLevelIndex();
    _finished.levelId = levels ? levels->CurrentLevelUniqueID() : -1;
    _finished.success = success;
    _finished.earned = gameplay ? gameplay->EarnedSoftCurrencyInLevel() : 0;
    _finished.seconds = engine::Time::time() - _levelStartTime;
    RunnerLevel* level = levels ? levels->CurrentRunnerLevelInstance() : nullptr;
    MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
    if (auto* gates = level ? level->GetManager<MathGateManager>() : nullptr) _finished.gates = gates->UsedUpGateCount();
    if (const ProjectileThrowerStats* stats = player ? player->GunStats() : nullptr) {
        _finished.power = stats->Power.FinalPercent();
        _finished.rate = stats->Rate.FinalPercent();
        _finished.range = stats->Range.FinalPercent();
    }
    if (const SquadManager* squad = player ? player->squadManager() : nullptr) {
        _finished.guns = static_cast<int>(squad->ActiveMainGuns().size());
    }
    if (const SkillManager* skills = gameplay ? gameplay->skillManager.get() : nullptr) {
        for (const SkillBase* skill : skills->ActiveSkills()) _finished.skills.push_back(skill->name);
    }
    if (level) {
        for (MiniGameChipItem* chip : level->gameObject().GetComponentsInChildren<MiniGameChipItem>(true)) {
            _finished.chips += chip->IsCollected() ? 1 : 0;
        }
        const auto& entered = gameplay ? gameplay->EnteredMiniGamesList() : std::vector<engine::Ref<ChipMiniGame>>{};
        for (const engine::Ref<MiniGameBase>& ref : level->AllMiniGames()) {
            auto* miniGame = dynamic_cast<ChipMiniGame*>(ref.get());
            const bool played = miniGame && std::find(entered.begin(), entered.end(), miniGame) != entered.end();
            if (played) _finished.cards = miniGame->CardsInSlots();
        }
        RoadManager* roads = level->roadManager();
        auto* preEnding = roads ? dynamic_cast<PreEndingSplineRoad*>(roads->PreEndingRoad()) : nullptr;
        int depth = -1;
        if (preEnding && success) {
            _finished.depth = preEnding->DepthCount();
        } else if (preEnding && player && player->runnerFollower() &&
                   preEnding->TryGetDepthIndexForRoadDistance(player->runnerFollower()->ActiveRoadDistance(), depth)) {
            _finished.depth = depth;
        }
    }
    _boughtThisFinish = false;
    _bonusWaitFrames = 0;
    _bonusTries = 0;
    _awaitingLine = true;
}

void HeadlessSession::PrintLevelLine() {
    _awaitingLine = false;
    const PlayerWallet* wallet = GameManager::Instance()->MainWallet();
    nlohmann::ordered_json line;
    line["level"] = _finished.level;
    line["levelId"] = _finished.levelId;
    line["result"] = _finished.success ? "success" : "fail";
    line["depth"] = _finished.depth;
    line["earned"] = Number(_finished.earned, 2);
    line["balance"] = Number(wallet ? wallet->CurrencyAmount() : 0.0, 2);
    line["seconds"] = Number(_finished.seconds, 3);
    line["gates"] = _finished.gates;
    line["power"] = Number(_finished.power, 2);
    line["rate"] = Number(_finished.rate, 2);
    line["range"] = Number(_finished.range, 2);
    line["guns"] = _finished.guns;
    line["skills"] = _finished.skills;
    line["chips"] = _finished.chips;
    line["cards"] = _finished.cards;
    line["bonus"] = Number(_finished.bonus, 2);
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::object();
    const GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
    if (const UpgradesController* controller = gameplay ? gameplay->upgradesController.get() : nullptr) {
        auto level = [](const auto& item) { return item ? item->ReadableLevelIndex() : 0; };
        upgrades["power"] = level(controller->GetUpgradeItem<PowerUpgradeItem>());
        upgrades["rate"] = level(controller->GetUpgradeItem<RateUpgradeItem>());
        upgrades["range"] = level(controller->GetUpgradeItem<RangeUpgradeItem>());
        upgrades["income"] = level(controller->GetUpgradeItem<IncomeUpgradeItem>());
    }
    line["upgrades"] = upgrades;
    line["ads"] = _marketingBot.TakeAdsShown();
    _out << line.dump() << std::endl;
    ++_levelsDone;
}

void HeadlessSession::TapFinishPanel() {
    // A stage waits for the player once it has popped in: then its group lets taps through.
    auto waiting = [](const FinishPanelStageBase& stage) {
        return stage.IsActive() && stage.IsStageEverPlayed() && stage.CanvasGroup() && stage.CanvasGroup()->interactable();
    };
    for (BonusMoneyFinishPanelStage* bonus : _scene.FindObjectsOfType<BonusMoneyFinishPanelStage>()) {
        if (!waiting(*bonus) || bonus->IsWaitingForReward() || bonus->IsRewardPaid()) continue;
        NoThanksButton* noThanks = bonus->noThanksButton.get();
        if (_options.bot) {
            RewardedButton* rewarded = bonus->rewardedButton.get();
            // An ad that keeps failing is given up after a few tries, as a player would.
            if (rewarded && rewarded->IsUsable() && _bonusTries < kRewardedTries && TryTap(rewarded->Button())) {
                ++_bonusTries;
                return;
            }
            // An ad that does not load in time is given up, as a player would.
            _bonusWaitFrames += 30;
            if (_bonusWaitFrames < kRewardedPatienceFrames) return;
        }
        TryTap(noThanks ? noThanks->Button() : nullptr);
        return;
    }
    for (UpgradeFinishPanelStage* stage : _scene.FindObjectsOfType<UpgradeFinishPanelStage>()) {
        if (!waiting(*stage)) continue;
        if (_options.bot && !_boughtThisFinish) {
            _boughtThisFinish = true;
            // The cheapest upgrade the balance covers; the first shown of equal prices.
            UpgradeItemWidget* cheapest = nullptr;
            if (const UpgradesPanel* panel = stage->upgradesPanel.get()) {
                for (const auto& ref : panel->UpgradeItemWidgets()) {
                    UpgradeItemWidget* widget = ref.get();
                    if (!widget || !widget->IsPressable() || !widget->Button()->IsInteractable()) continue;
                    if (!cheapest || widget->UpgradeItem()->Price() < cheapest->UpgradeItem()->Price()) cheapest = widget;
                }
            }
            if (cheapest && TryTap(cheapest->Button())) return;
        }
        TryTap(stage->continueButton.get());
        return;
    }
}

bool HeadlessSession::TryTap(engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    TapButton(*button);
    return true;
}

void HeadlessSession::TapButton(engine::Button& button) {
    // Where the layout puts it now: the UI lays itself out only when the pointer acts.
    engine::UiLayout::Refresh(_scene, {ScreenWidth(), ScreenHeight()});
    const auto corners = engine::RectTransform::Of(button.gameObject()).GetWorldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    Tap(centre.x, centre.y);
}

ChipMiniGame* HeadlessSession::ActiveMiniGame() const {
    GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
    if (!gameplay || gameplay->EnteredMiniGamesList().empty()) return nullptr;
    ChipMiniGame* miniGame = gameplay->EnteredMiniGamesList().back().get();
    return miniGame && miniGame->IsActive() ? miniGame : nullptr;
}

bool HeadlessSession::ReleaseSteering() {
    if (!_steering) return false;
    engine::Input::PointerReleased(_pointerX, ScreenHeight() * 0.3f);
    _steering = false;
    return true;
}

void HeadlessSession::Steer() {
    GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
    MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
    RunnerFollowerBase* follower = player ? player->runnerFollower() : nullptr;
    if (!follower) return;
    if (!_steering) {
        _pointerX = ScreenWidth() * 0.5f;
        engine::Input::PointerPressed(_pointerX, ScreenHeight() * 0.3f);
        _steering = true;
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    RunnerLevel* level = levels ? levels->CurrentRunnerLevelInstance() : nullptr;
    const float target = level ? LevelBot::TargetOffset(*level, *follower, player->GunStats()) : 0.0f;
    // Drags move the runner by the distance the finger travels; a proportional drag keeps it
    // on its target without overshooting. The finger recentres when it nears the screen edge.
    const float error = target - follower->ActiveRoadOffset();
    const float drag = std::clamp(error * 60.0f, -12.0f, 12.0f);
    _pointerX += drag;
    if (_pointerX < 40.0f || _pointerX > ScreenWidth() - 40.0f) {
        engine::Input::PointerReleased(_pointerX, ScreenHeight() * 0.3f);
        _steering = false;
        return;
    }
    engine::Input::PointerMoved(_pointerX, ScreenHeight() * 0.3f);
}

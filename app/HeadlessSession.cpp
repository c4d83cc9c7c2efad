#include "HeadlessSession.h"

#include "LevelBot.h"
#include "UpgradeBot.h"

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
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/GameConfigs.h"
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
#include "squad/PetGunController.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"
#include "ui/MenuPanel.h"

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
// The recording's note of a line's hash.
constexpr const char* kHashNote = "hash ";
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
      _offerBot(scene, options, [this](engine::Button& button) { TapButton(button); }),
      _drives(options.replayFile.empty() && (options.headless || !options.screenshotFile.empty() || options.bot)) {
    if (!options.reportFile.empty()) _reportFailed = !_report.Open(options.reportFile);
}

void HeadlessSession::UseRecording(engine::InputRecorder* recorder, const engine::InputRecording* replay) {
    _recorder = recorder;
    _replay = replay;
    _replayHasHashes = false;
    if (!replay) return;
    for (const auto& frame : replay->frames) {
        for (const std::string& note : frame.notes) _replayHasHashes = _replayHasHashes || note.starts_with(kHashNote);
    }
}

int HeadlessSession::Run(engine::InputRecorder* recorder, const engine::InputRecording* replay) {
    UseRecording(recorder, replay);
    platform::HeadlessLoop::Settings loop;
    loop.screenWidth = kScreenWidth;
    loop.screenHeight = kScreenHeight;
    loop.maxFrames = _options.frames;
    loop.recorder = recorder;
    loop.replay = replay;
    loop.beforeFrame = [this](std::int64_t frame) { BeforeFrame(frame); };
    loop.shouldStop = [this] { return ShouldStop(); };
    platform::HeadlessLoop::Run(_scene, loop);
    return ExitCode();
}

bool HeadlessSession::ShouldStop() {
    // Only a driven session can be stuck: a player may idle in a menu as long as they like.
    if (_drives && !_stuck && _framesInState > kStuckFrames) {
        _stuck = true;
        engine::Log::Error("headless run stuck in game state {} after {} levels", _lastState, _levelsDone);
    }
    return _stuck || (_options.levels > 0 && _levelsDone >= _options.levels);
}

void HeadlessSession::Tap(float x, float y) {
    engine::Input::PointerPressed(x, y);
    _pressPending = true;
}

void HeadlessSession::BeforeFrame(std::int64_t frame) {
    _frame = frame;
    // The game is watched first, on every frame, so that a session that only watches (a replay)
    // sees each change on the same frame as the one that drove the run.
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (game) {
        SubscribeOnce();
        const int state = static_cast<int>(game->CurrentGameState());
        if (state != _lastState) {
            _lastState = state;
            _framesInState = 0;
            if (game->CurrentGameState() == GameState::Gameplay) _levelStartTime = engine::Time::time();
            if (game->CurrentGameState() == GameState::Menu && _awaitingLine) PrintLevelLine();
        }
    }
    if (_replayHasHashes && !_replayDiffered && _lineFrame != frame && !RecordedHashNote().empty()) {
        _replayDiffered = true;
        engine::Log::Error("the replay of {} parted from its recording at frame {}: the recording ends a level there ({}), "
                           "the replay does not",
                           _options.replayFile, frame, RecordedHashNote());
    }
    if (_drives && _pressPending) {
        // Released a frame after the press, like a quick finger.
        const glm::vec2 p = engine::Input::PointerPosition();
        engine::Input::PointerReleased(p.x, p.y);
        _pressPending = false;
        return;
    }
    if (!game) return;
    ++_framesInState;
    if (!_drives) {
        _marketingBot.SubscribeOnce();
        return;
    }
    if (_marketingBot.Act(game->CurrentGameState() == GameState::Menu)) return;
    if (_offerBot.Act()) return;

    switch (game->CurrentGameState()) {
        case GameState::Menu:
            // Give the menu a moment to pop in, buy what is worth it there, then tap the road: a
            // tap outside the UI starts.
            if (_framesInState % 60 == 10 && _options.bot) _boughtInMenu = BuyInMenu();
            if (_framesInState % 60 == 20 && !_boughtInMenu) Tap(ScreenWidth() * 0.5f, ScreenHeight() * 0.45f);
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
    _hash = {};
    if (gameplay) _hash.AddPlay(*gameplay);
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
    _hash.AddProgress(wallet, engine::PlayerPrefs::Store());
    line["hash"] = _hash.Hex();
    CheckHash(_hash.Hex());
    _out << line.dump() << std::endl;
    _report.WriteRow(line);
    ++_levelsDone;
}

std::string HeadlessSession::RecordedHashNote() const {
    const auto index = static_cast<std::size_t>(_frame);
    if (!_replay || index >= _replay->frames.size()) return {};
    for (const std::string& note : _replay->frames[index].notes) {
        if (note.starts_with(kHashNote)) return note;
    }
    return {};
}

void HeadlessSession::CheckHash(const std::string& hash) {
    const std::string note = kHashNote + hash;
    if (_recorder) _recorder->Note(note);
    _lineFrame = _frame;
    if (!_replayHasHashes || _replayDiffered) return;
    const std::string recorded = RecordedHashNote();
    if (recorded == note) return;
    _replayDiffered = true;
    engine::Log::Error("the replay of {} parted from its recording at level {} (frame {}): {} where the recording has {}",
                       _options.replayFile, _finished.level, _frame, note, recorded.empty() ? "no level ending" : recorded);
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
        const UpgradesPanel* panel = stage->upgradesPanel.get();
        const GameConfigs* configs = GameConfigs::Instance();
        if (_options.bot && panel && configs) {
            // One level a press, the best buy each time, until the balance covers none.
            const int rows = PreEndingSplineRoad::DepthCountForFinishedLevels(GameplayController::FullyFinishedLevelCount());
            const float stretch = configs->PreEndingRoadInitialSpace + configs->PreEndingRoadZForwardDistanceJump * static_cast<float>(rows);
            UpgradeItemWidget* best = UpgradeBot::ChooseGunUpgrade(*panel, *configs, stretch);
            if (best && TryTap(best->Button())) return;
        }
        TryTap(stage->continueButton.get());
        return;
    }
}

bool HeadlessSession::BuyInMenu() {
    for (MenuPanel* menu : _scene.FindObjectsOfType<MenuPanel>()) {
        const UpgradesPanel* panel = menu->upgradesPanel.get();
        UpgradeItemWidget* income = panel ? UpgradeBot::ChooseIncomeUpgrade(*panel, _finished.earned) : nullptr;
        if (income && TryTap(income->Button())) return true;
    }
    return false;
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
    // Where the volleys leave: the middle of the row of guns, across the road from the runner.
    float gunSide = 0.0f;
    const RoadManager* roads = level ? level->roadManager() : nullptr;
    if (const SquadManager* squad = player->squadManager(); roads && squad && !squad->ActiveMainGuns().empty()) {
        const RoadPoint under = roads->GetRoadPoint(follower->ActiveRoadDistance(), 0.0f);
        glm::vec3 middle(0.0f);
        for (const auto& gun : squad->ActiveMainGuns()) {
            if (gun) middle += gun->transform().position() / static_cast<float>(squad->ActiveMainGuns().size());
        }
        gunSide = glm::dot(middle - player->transform().position(), under.Right);
    }
    const float target = level ? LevelBot::TargetOffset(*level, *follower, player->GunStats(), gunSide) : 0.0f;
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

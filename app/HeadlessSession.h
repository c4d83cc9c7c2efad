#pragma once
// Plays levels through the real game loop: a scripted finger taps to start each level, holds and
// drags to steer when a bot is asked for, answers ads (MarketingBot) and popup offers (OfferBot)
// and taps through the finish panel's stages as a player would — the bot takes the bonus
// (watching the rewarded ad) and buys upgrades, one press at a time, as UpgradeBot chooses them
// (in the menu and on the finish panel); without the bot the bonus is declined and nothing is
// bought. One JSON line per finished level goes to standard output:
//   {"level":1,"levelId":101,"result":"fail","depth":1,"earned":90,"balance":134,"seconds":40.0,
//    "gates":4,"power":2,"rate":2.5,"range":4.5,"guns":1,"skills":[],"chips":6,"cards":3,"bonus":124,
//    "upgrades":{"power":1,"rate":1,"range":2,"income":1},"ads":{"interstitial":1,"rewarded":1},"hash":"9f9dc20634a5f77c"}
// A chip mini game is always played, bot or not: the best cards are dragged onto the gun and
// play is pressed (see MiniGameBot).
// "depth" is the rows of the pre-ending road passed (all of them on a success, -1 without such a
// road); "guns" is the size of the row of guns at the end, "skills" the active skills' names, in
// order; "chips" the chips collected in the level, "cards" the cards in the gun's slots when the
// level's last mini game ended; "bonus" the money of the finish panel's bonus stage, "upgrades" the levels afterwards;
// "ads" counts the ads shown during the level and its finish, up to the next level's menu;
// "hash" (last) is a stable hash of the state the level left (see GameStateHash).
// With a replay (--replay), or in a window that records or replays without --bot, the session
// only watches: the input comes from the recording or the mouse, and the lines are printed all
// the same. In a window with --bot it plays at the window's real frame times.
// With --report the lines also go to a CSV file (LevelReportCsv). A recorded run notes each
// line's hash in the recording at its frame; a replay checks its own hashes against those notes
// and reports the first level where it parted from the recording (exit code 1).
// Run() plays it in the headless loop; any other loop (the offscreen desktop loop of
// screenshots) plays the same session by calling BeforeFrame before every step and stopping
// when ShouldStop says so.

#include "AppOptions.h"
#include "GameStateHash.h"
#include "LevelReportCsv.h"
#include "MarketingBot.h"
#include "MiniGameBot.h"
#include "OfferBot.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputRecorder;
class InputRecording;
class Scene;
}  // namespace engine

class ChipMiniGame;
struct TransactionData;

class HeadlessSession {
public:
    HeadlessSession(engine::Scene& scene, const AppOptions& options, std::ostream& out);

    // Runs until `options.levels` levels finished (or `options.frames` frames ran, when set, or
    // the replay's frames are over), recording each frame into `recorder` when given; returns
    // the exit code.
    int Run(engine::InputRecorder* recorder = nullptr, const engine::InputRecording* replay = nullptr);

    // The recording the run writes and the one it plays, when there are (Run passes its own).
    void UseRecording(engine::InputRecorder* recorder, const engine::InputRecording* replay);

    // The session's part of one frame, after the frame's input began and before its step.
    void BeforeFrame(std::int64_t frame);
    // True once the asked levels have finished, or when the game got stuck (logged once).
    bool ShouldStop();
    // 0, or 1 when the game got stuck, the report could not be opened or a replay parted from
    // its recording.
    int ExitCode() const { return _stuck || _reportFailed || _replayDiffered ? 1 : 0; }

private:
    void SubscribeOnce();
    void OnGameplayFinished(bool success);
    void PrintLevelLine();
    // Notes the line's hash in the recording, and holds it against the replayed recording's.
    void CheckHash(const std::string& hash);
    // The replayed recording's hash note at this frame; empty without one.
    std::string RecordedHashNote() const;
    void Tap(float x, float y);
    // Taps whatever the finish panel's current stage waits for.
    void TapFinishPanel();
    // Taps the menu's upgrade the bot wants; false when there is none.
    bool BuyInMenu();
    void TapButton(engine::Button& button);
    // Taps the button if a finger could press it now.
    bool TryTap(engine::Button* button);
    void MainWallet_OnCurrencyChanged(const TransactionData& transaction);
    void Steer();
    // The mini game being played now, if any.
    ChipMiniGame* ActiveMiniGame() const;
    // True when the finger was down and has just been lifted.
    bool ReleaseSteering();

    engine::Scene& _scene;
    const AppOptions& _options;
    std::ostream& _out;
    MarketingBot _marketingBot;
    OfferBot _offerBot;

    // False when the input comes from elsewhere (a replay, or the mouse of a window).
    bool _drives = true;
    bool _subscribed = false;
    bool _stuck = false;
    bool _reportFailed = false;
    LevelReportCsv _report;
    GameStateHash _hash;
    engine::InputRecorder* _recorder = nullptr;
    const engine::InputRecording* _replay = nullptr;
    bool _replayHasHashes = false;
    bool _replayDiffered = false;
    std::int64_t _frame = 0;
    std::int64_t _lineFrame = -1;  // the frame of the last line
    int _levelsDone = 0;
    std::int64_t _framesInState = 0;
    int _lastState = -1;

    // The level being played, captured before the level loop moves on.
    struct Finished {
        int level = 0;
        int levelId = -1;
        bool success = false;
        int depth = -1;
        double earned = 0;
        double seconds = 0;
        int gates = 0;
        // The gun's final stat percents.
        double power = 0;
        double rate = 0;
        double range = 0;
        int guns = 0;
        std::vector<std::string> skills;
        int chips = 0;
        int cards = 0;
        double bonus = 0;
    };
    Finished _finished;
    bool _awaitingLine = false;
    // The bot bought an upgrade in the menu this second: it looks again before starting.
    bool _boughtInMenu = false;
    // How long the bot has waited for the rewarded ad to be ready.
    std::int64_t _bonusWaitFrames = 0;
    // How often the bot has tapped the rewarded button of this finish.
    int _bonusTries = 0;
    double _levelStartTime = 0;
    bool _pressPending = false;  // a tap is pressed this frame, released the next
    bool _steering = false;
    float _pointerX = 0;
    MiniGameBot _miniGameBot;
};

#pragma once
// Plays levels headless through the real game loop: a scripted finger taps to start each level,
// holds and drags to steer when a bot is asked for, answers ads (MarketingBot) and taps the
// finish panel's continue button; one JSON line per finished level goes to standard output:
//   {"level":1,"levelId":101,"result":"success","depth":-1,"earned":40,"balance":40,"seconds":31.2,
//    "ads":{"interstitial":1,"rewarded":0}}
// "ads" counts the ads shown during the level and its finish, up to the next level's menu.

#include "AppOptions.h"
#include "MarketingBot.h"

#include <cstdint>
#include <iosfwd>

namespace engine {
class Button;
class Scene;
}  // namespace engine

class HeadlessSession {
public:
    HeadlessSession(engine::Scene& scene, const AppOptions& options, std::ostream& out);

    // Runs until `options.levels` levels finished (or `options.frames` frames ran, when set);
    // returns the exit code: 0, or 1 when the game got stuck.
    int Run();

private:
    void BeforeFrame(std::int64_t frame);
    void SubscribeOnce();
    void OnGameplayFinished(bool success);
    void PrintLevelLine();
    void Tap(float x, float y);
    void TapContinueButton();
    void TapButton(engine::Button& button);
    void Steer();

    engine::Scene& _scene;
    const AppOptions& _options;
    std::ostream& _out;
    MarketingBot _marketingBot;

    bool _subscribed = false;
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
    };
    Finished _finished;
    bool _awaitingLine = false;
    double _levelStartTime = 0;
    bool _pressPending = false;  // a tap is pressed this frame, released the next
    bool _steering = false;
    float _pointerX = 0;
};

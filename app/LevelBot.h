#pragma once
// Where the headless bot wants the runner across the road: for now the road's centre line.

class GameplayController;
class RunnerFollowerBase;

class LevelBot {
public:
    // Lateral road offset in [-1, 1] to steer toward this frame.
    static float TargetOffset(const GameplayController& gameplay, const RunnerFollowerBase& follower);
};

#pragma once
// Where the headless bot wants the runner across the road: in line with the nearest living
// target ahead (an enemy or a road block it can shoot), else the centre line, and away from the
// obstacles just ahead that it cannot shoot.

class RunnerFollowerBase;
class RunnerLevel;

class LevelBot {
public:
    // Lateral road offset in [-1, 1] to steer toward this frame.
    static float TargetOffset(RunnerLevel& level, const RunnerFollowerBase& follower);
};

#pragma once
// Where the headless bot wants the runner across the road: in line with the nearest living
// target ahead (an enemy or a road block it can shoot, or a chip its bullets can still raise a
// tier), else the centre line, and away from the obstacles just ahead that it cannot shoot (by
// all the road their colliders take, with room for the runner's body).
//
// A math gate ahead that is nearer than that target takes over: the bot lines up with the panel
// that helps its gun most, judged from what a player sees on it (a hidden panel counts as a
// modest guess of its type), counting what its bullets will add to the number on the way in,
// so lining up early is also shooting the panel it wants to grow.
//
// On the pre-ending road it keeps to one lane of the nearest standing row: through the gap of
// a broken block (the nearest, of several), else at the weakest block (of equal ones, the one
// already in front of it), its body and its gun both inside the column.

class ProjectileThrowerStats;
class RunnerFollowerBase;
class RunnerLevel;

class LevelBot {
public:
    // Lateral road offset in [-1, 1] to steer toward this frame; without the gun's stats the bot
    // does not choose between gate panels. `gunSide`: how far right of the runner (world units)
    // its volleys leave, which the pre-ending lanes allow for.
    static float TargetOffset(RunnerLevel& level, const RunnerFollowerBase& follower,
                              const ProjectileThrowerStats* gunStats = nullptr, float gunSide = 0.0f);
};

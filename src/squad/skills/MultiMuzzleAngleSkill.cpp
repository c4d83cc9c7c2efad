/*
 * Replaces the volley's muzzle angles with an even fan when its own has more directions.
 */
#include "squad/skills/MultiMuzzleAngleSkill.h"

#include "squad/SkillConfigs.h"

void MultiMuzzleAngleSkill::FanAngles(int count, float totalArcAngle, std::vector<float>& angles) {
    angles.clear();
    // A single direction would divide by count − 1 = 0.
    if (count < 2) return;
    for (int i = 0; i < count; ++i) {
        angles.push_back(totalArcAngle / static_cast<float>(count - 1) * static_cast<float>(i) - totalArcAngle / 2.0f);
    }
}

void MultiMuzzleAngleSkill::OnMainGunPrepare(int& /*gunCount*/, std::vector<float>& muzzleAngles,
                                             std::vector<glm::vec3>& /*offset*/) {
    // With 3 angles already listed, a skill of 2 or 3 changes nothing, which makes the order of
    // skills irrelevant.
    if (totalMuzzleAngleCount < 2 || static_cast<int>(muzzleAngles.size()) >= totalMuzzleAngleCount) return;
    FanAngles(totalMuzzleAngleCount, SkillConfigs::Current().MultiMuzzleTotalArcAngle, muzzleAngles);
}

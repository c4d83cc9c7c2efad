/*
 * Appends its scaled offsets to the volley's list and keeps those already there: at an interval of
 * 0.5, (2, 0, 0) adds (1, 0, 0).
 */
#include "squad/skills/MultiBulletFormationSkill.h"

#include "squad/SkillConfigs.h"

void MultiBulletFormationSkill::OnMainGunPrepare(int& /*gunCount*/, std::vector<float>& /*muzzleAngles*/,
                                                 std::vector<glm::vec3>& offset) {
    const float interval = SkillConfigs::Current().MultiBulletFormationInterval;
    for (const glm::vec3& formationOffset : formationOffsets) offset.push_back(formationOffset * interval);
}

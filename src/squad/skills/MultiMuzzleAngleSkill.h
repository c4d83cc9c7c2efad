#pragma once
// More muzzles: every gun fires a fan of totalMuzzleAngleCount directions spread evenly over
// the configured arc (MultiMuzzleTotalArcAngle of the skill configuration). The widest fan of
// all active muzzle skills wins, whatever their order.

#include "squad/SkillBase.h"

class MultiMuzzleAngleSkill : public SkillBase {
public:
    // Authored; not bound to remote configuration. Below 2 a fan has no spread: such a skill
    // leaves the muzzles as they are.
    int totalMuzzleAngleCount = 2;

    // Angle i (from 0) of n is arc / (n − 1) × i − arc / 2 degrees: 2 over 20 give −10 and 10,
    // 3 give −10, 0 and 10.
    static void FanAngles(int count, float totalArcAngle, std::vector<float>& angles);

    static void Describe(engine::TypeDescriptor<MultiMuzzleAngleSkill>& d) {
        d.Base<SkillBase>();
        d.Field("totalMuzzleAngleCount", &MultiMuzzleAngleSkill::totalMuzzleAngleCount).Range(2, 36);
    }

protected:
    void OnMainGunPrepare(int& gunCount, std::vector<float>& muzzleAngles, std::vector<glm::vec3>& offset) override;
};

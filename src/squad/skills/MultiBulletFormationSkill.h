#pragma once
// Bullet formations: every volley starts a projectile at each of the formation's offsets
// (authored in units of MultiBulletFormationInterval of the skill configuration). Offsets of
// several active formation skills add up.

#include "squad/SkillBase.h"

class MultiBulletFormationSkill : public SkillBase {
public:
    // Authored; not bound to remote configuration.
    std::vector<glm::vec3> formationOffsets;

    static void Describe(engine::TypeDescriptor<MultiBulletFormationSkill>& d) {
        d.Base<SkillBase>();
        d.Field("formationOffsets", &MultiBulletFormationSkill::formationOffsets);
    }

protected:
    void OnMainGunPrepare(int& gunCount, std::vector<float>& muzzleAngles, std::vector<glm::vec3>& offset) override;
};

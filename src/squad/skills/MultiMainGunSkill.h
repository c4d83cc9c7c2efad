#pragma once
// More guns: while active the row holds at least totalMainGunCount guns; of several such skills
// the largest count wins.

#include "squad/SkillBase.h"

class MultiMainGunSkill : public SkillBase {
public:
    // Authored; not bound to remote configuration.
    int totalMainGunCount = 2;

    static void Describe(engine::TypeDescriptor<MultiMainGunSkill>& d) {
        d.Base<SkillBase>();
        d.Field("totalMainGunCount", &MultiMainGunSkill::totalMainGunCount).Range(1, 10);
    }

protected:
    void OnMainGunPrepare(int& gunCount, std::vector<float>& muzzleAngles, std::vector<glm::vec3>& offset) override;
};

/*
 * Raises the gun count to its own total but never lowers it: 3 against a total of 2 stays 3.
 */
#include "squad/skills/MultiMainGunSkill.h"

#include <algorithm>

void MultiMainGunSkill::OnMainGunPrepare(int& gunCount, std::vector<float>& /*muzzleAngles*/,
                                         std::vector<glm::vec3>& /*offset*/) {
    gunCount = std::max(gunCount, totalMainGunCount);
}

#pragma once
// The money stack inside a pre-ending block. It lies hidden (inactive, scaled to nothing) until
// its block breaks; then it waits on the road, and the character running over it is paid its
// money (times the income multiplier) with a gold burst, a floating "+30.0" and the money
// stack sound. Its trigger sits on a layer bullets do not hit.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <string>

class PreEndingRoadCollectable : public engine::Component {
public:
    static constexpr const char* MoneyRewardSourceID = "breakable_reward";

    // Authored: a particle template of content/templates, and where the floating text starts
    // (local to the stack).
    std::string moneyBlastParticleTemplate;
    glm::vec3 fadingNotificationSpawnPoint{0.0f, 1.5f, 0.0f};

    void Initialize(float moneyReward);
    void SetActiveState(bool activeState);

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    float MoneyReward() const { return _moneyReward; }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeDescriptor<PreEndingRoadCollectable>& d);

private:
    void Collect();

    bool _isInitialized = false;
    bool _isActive = false;
    float _moneyReward = 0.0f;
};

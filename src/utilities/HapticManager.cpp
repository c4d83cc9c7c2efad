/*
 * Passes a haptic request on only when the stored vibration switch is on and enough game time has
 * gone by since the last accepted one. An absent preference counts as on. The facility's own
 * enabled state is matched to the switch when a service is set and when the switch changes.
 */
#include "utilities/HapticManager.h"

#include "engine/core/Time.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/HapticsService.h"
#include "game/PlayerPrefKeys.h"

void HapticManager::SetHapticsService(engine::HapticsService* service) {
    _service = service;
    if (_service) _service->SetEnabled(IsVibrationEnabled());
}

void HapticManager::DoHaptic(HapticPreset preset, bool dominate) {
    if (HapticManager* manager = Instance()) manager->Play(preset, dominate);
}

void HapticManager::Play(HapticPreset preset, bool dominate) {
    if (!IsVibrationEnabled()) return;
    const float now = static_cast<float>(engine::Time::time());
    // With the default 0.1, a request 0.05 s after the last is dropped without restarting the
    // wait.
    if (!dominate && now - _lastHapticTime < minHapticInterval) return;
    if (_service) _service->Play(preset);
    _lastHapticTime = now;
}

bool HapticManager::IsVibrationEnabled() { return engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, 1) == 1; }

void HapticManager::SetIsVibrationEnabled(bool enabled) {
    if (enabled == IsVibrationEnabled()) return;
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, enabled ? 1 : 0);
    HapticManager* manager = Instance();
    if (manager && manager->_service) manager->_service->SetEnabled(enabled);
}

void HapticManager::Describe(engine::TypeDescriptor<HapticManager>& d) {
    d.Field("minHapticInterval", &HapticManager::minHapticInterval).Range(0, 10);
}

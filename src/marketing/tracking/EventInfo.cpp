/*
 * Derives the store key and analytics name from the milestone's value once, at construction. The
 * sent flag lives in PlayerPrefs under that key, not in the object, so two instances with the same
 * prefix and value share one flag.
 */
#include "marketing/tracking/EventInfo.h"

#include "engine/save/PlayerPrefs.h"
#include "marketing/utilities/SDKLog.h"

namespace VantorGames::Marketing::AppTracking {

// Value 10 with the key prefix "level_" gives "level_10"; an empty analytics prefix leaves that
// name empty instead of a bare "10".
EventInfo::EventInfo(int eventValue, const std::string& dataPrefKeyPrefix, std::string attributionEventId,
                     const std::string& analyticsEventNamePrefix, std::string socialEventName)
    : _eventValue(eventValue),
      _dataPrefKey(dataPrefKeyPrefix + std::to_string(eventValue)),
      _attributionEventId(std::move(attributionEventId)),
      _analyticsEventName(analyticsEventNamePrefix.empty() ? std::string()
                                                           : analyticsEventNamePrefix + std::to_string(eventValue)),
      _socialEventName(std::move(socialEventName)) {}

// A key that was never written reads as 0, so a new event counts as unsent.
bool EventInfo::IsSent() const { return engine::PlayerPrefs::GetInt(_dataPrefKey, 0) > 0; }

void EventInfo::SetIsSent(bool isSent) const { engine::PlayerPrefs::SetInt(_dataPrefKey, isSent ? 1 : 0); }

void EventInfo::SetAsSent() const {
    engine::PlayerPrefs::SetInt(_dataPrefKey, 1);
    Utilities::SDKLog::Info("App tracking event {} marked as sent.", _dataPrefKey);
}

}  // namespace VantorGames::Marketing::AppTracking

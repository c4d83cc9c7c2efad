#pragma once
// One milestone event towards attribution and tracking services (minutes played, levels
// completed, ads watched), with the stored flag that it has been sent.

#include <string>

namespace VantorGames::Marketing::AppTracking {

class EventInfo {
public:
    // The store key is `dataPrefKeyPrefix` followed by the value; the analytics name is
    // `analyticsEventNamePrefix` followed by the value, or empty without a prefix.
    EventInfo(int eventValue, const std::string& dataPrefKeyPrefix, std::string attributionEventId,
              const std::string& analyticsEventNamePrefix, std::string socialEventName);

    int EventValue() const { return _eventValue; }
    const std::string& DataPrefKey() const { return _dataPrefKey; }
    const std::string& AttributionEventId() const { return _attributionEventId; }
    const std::string& AnalyticsEventName() const { return _analyticsEventName; }
    const std::string& SocialEventName() const { return _socialEventName; }

    // Read from and written to the persistent store on every access.
    bool IsSent() const;
    void SetIsSent(bool isSent) const;
    void SetAsSent() const;

private:
    int _eventValue;
    std::string _dataPrefKey;
    std::string _attributionEventId;
    std::string _analyticsEventName;
    std::string _socialEventName;
};

}  // namespace VantorGames::Marketing::AppTracking

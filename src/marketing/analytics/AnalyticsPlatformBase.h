/*
 * Sets the common interface through which level reports, currency transactions, plain events and
 * marketing events reach one analytics backend. Each report is a separate pure virtual call that
 * carries its level number with it, so an adapter need not look the current level up.
 */
#pragma once
// What an analytics adapter does with the reports the analytics manager hands it.

#include "marketing/PlatformBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VantorGames::Marketing {
class Parameters;
}

namespace VantorGames::Marketing::Analytics {

class AnalyticsPlatformBase : public PlatformBase {
public:
    // `parameters` may be absent in every report.
    virtual void SendEvent(std::string_view eventName, int readableLinearLevelIndex, const Parameters* parameters) = 0;
    // A separate channel from SendEvent with the same arguments, so an adapter can route the two
    // differently.
    virtual void SendMarketingEvent(std::string_view eventName, int readableLinearLevelIndex,
                                    const Parameters* parameters) = 0;
    virtual void LevelStarted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters) = 0;
    virtual void LevelCompleted(int readableLinearLevelIndex, const std::string& levelID,
                                const Parameters* parameters) = 0;
    virtual void LevelFailed(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters) = 0;
    // Takes no parameter bag: the five arguments are the whole report.
    virtual void Transaction(std::string_view type, int level, std::int64_t amount, std::int64_t finalAmount,
                             std::string_view source) = 0;
};

}  // namespace VantorGames::Marketing::Analytics

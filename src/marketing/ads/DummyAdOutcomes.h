#pragma once
// How the dummy ad adapter's simulated network behaves, for trying every ad outcome without an
// ad SDK (volleyrun's --ad-fill and --ad-show).
//   fill  None: nothing ever fills (the banner load fails, no ad is ever ready);
//         Delayed: the fake load times of the marketing configuration apply (the default);
//         Ok: everything is filled at once.
//   show  Fail: every show fails before anything appears;
//         Close / Ok: the ad panel appears, and the viewer closes it early or watches it to the
//         end. In a window the player decides; the headless bot presses what this says.

#include "engine/reflect/EnumDescriptor.h"

namespace VantorGames::Marketing::Ads {

struct DummyAdOutcomes {
    enum class Fill { None, Delayed, Ok };
    enum class Show { Fail, Close, Ok };

    Fill fill = Fill::Delayed;
    Show show = Show::Ok;

    friend void DescribeEnum(engine::EnumDescriptor<Fill>& d) {
        d.Value("none", Fill::None).Value("delayed", Fill::Delayed).Value("ok", Fill::Ok);
    }
    friend void DescribeEnum(engine::EnumDescriptor<Show>& d) {
        d.Value("fail", Show::Fail).Value("close", Show::Close).Value("ok", Show::Ok);
    }
};

}  // namespace VantorGames::Marketing::Ads

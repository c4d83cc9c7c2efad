#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(EventTest, RaisesInOrderAndSurvivesChangesDuringRaise) {
    Event<int> event;
    std::vector<int> seen;
    EventToken self = 0;
    EventToken later = 0;
    event.Subscribe([&](int v) { seen.push_back(v * 1); });
    self = event.Subscribe([&](int v) {
        seen.push_back(v * 2);
        event.Unsubscribe(self);                              // itself
        event.Unsubscribe(later);                             // one not yet called: skipped
        event.Subscribe([&](int x) { seen.push_back(x * 9); });  // first called next raise
    });
    later = event.Subscribe([&](int v) { seen.push_back(v * 3); });
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    seen.clear();
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 9}));
    event.Clear();
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

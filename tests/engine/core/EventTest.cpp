#include "engine/core/Event.h"

#include "engine/core/Scene.h"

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

namespace {
struct Listener : Component {
    int calls = 0;
};
}  // namespace

TEST(EventTest, OwnedSubscriptionsEndWithTheirOwnerAndNeverDouble) {
    Scene scene;
    Event<> event;
    auto& first = scene.CreateGameObject("first").AddComponent<Listener>();
    auto& second = scene.CreateGameObject("second").AddComponent<Listener>();
    Listener* firstPtr = &first;
    event.Subscribe(first, [firstPtr] { ++firstPtr->calls; });
    event.Subscribe(first, [firstPtr] { ++firstPtr->calls; });  // a second Initialize replaces
    event.Subscribe(second, [&second] { ++second.calls; });
    event.Raise();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);

    // Deferred destruction: the component still exists this frame but is never called again.
    scene.Destroy(first.gameObject());
    event.Raise();
    EXPECT_EQ(firstPtr->calls, 1);
    EXPECT_EQ(second.calls, 2);
    scene.DestroyImmediate(second.gameObject());
    event.Raise();  // would touch freed memory if the handler ran
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, RaisedAgainFromItsOwnHandler) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 3) {
            event.Subscribe([&](int d) { seen.push_back(100 + d); });
            event.Raise(depth + 1);
        }
    });
    event.Raise(1);
    // Inner raises call the subscribers added before them; each raise sees its own snapshot.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 103, 103, 102}));
}
